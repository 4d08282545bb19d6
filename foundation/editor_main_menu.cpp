/*
 * Holds the fixed text of the editor main menu as one table and writes it in a single call; no key
 * is read and no choice is carried out here.
 */
#include "foundation/editor_main_menu.h"

#include "foundation/menu_texts.h"

namespace zel::foundation {

namespace {

// Each entry gives row, column, text and whether it is a heading. A long item takes a second entry
// on the next row, indented by four columns to stand under its words: Q starts at column 43 and
// goes on at 47.
constexpr MenuText kMenuTexts[] = {
    {4, 8, "DISEASES", true},
    {6, 10, "A)  CREATE a new disease", false},
    {7, 10, "B)  CHANGE a disease", false},
    {8, 10, "C)  DELETE a disease", false},
    {10, 8, "ATTRIBUTES", true},
    {12, 10, "D)  CREATE a new attribute", false},
    {13, 10, "E)  Change WORDING", false},
    {14, 10, "F)  Change COST", false},
    {15, 10, "G)  Change CLASSIFICATION", false},
    {16, 10, "H)  DELETE an attribute", false},
    {18, 8, "CLASSIFICATIONS", true},
    {20, 10, "I)  Change WORDING", false},
    {21, 10, "J)  DELETE a classification", false},
    {4, 41, "DATA BASE INFORMATION", true},
    {6, 43, "K)  DISEASES     L)  ATTRIBUTES", false},
    {8, 41, "EXIT", true},
    {10, 43, "M)  TELECOMMUNICATIONS", false},
    {11, 43, "N)  DIAGNOSTICS", false},
    {12, 43, "O)  PATIENT FILER     P)  QUIT", false},
    {14, 41, "DIAGNOSIS RELATED GROUPS (DRGs)", true},
    {16, 43, "Q)  Change LOS, Weight or", false},
    {17, 47, "Adjusted Standardized Amount", false},
    {19, 41, "RECONFIGURATION", true},
    {21, 43, "R)  COLORS", false},
};

}  // namespace

void WriteEditorMenuItems(Console& console) {
  WriteMenuTexts(console, kMenuTexts);
}

}  // namespace zel::foundation
