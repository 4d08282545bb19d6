#pragma once
// The message lines of "stringd." the workstation shows, by number (line 1 first).
namespace zel::workstation::line {

// Key names and legends of the prompts.
constexpr int kEnterLegend = 1;     // "<Enter>"
constexpr int kContinuePrompt = 3;  // "press <Enter> to continue."
constexpr int kMenuPrompt = 4;
constexpr int kHelpLegend = 25;      // "F1=Help"
constexpr int kNextPageLegend = 26;  // "<Space>=More"

// The grid: the label of cell c is line kFirstCellLabel + c; the two rows as drawn.
constexpr int kFirstCellLabel = 5;
constexpr int kGridUpperRow = 46, kGridLowerRow = 47;
constexpr int kCommentsPrompt = 48;  // the grid's prompt on the Comments screen

// Screen titles.
constexpr int kGeneralTitle = 27, kPairedTitle = 28, kReferenceTitle = 29, kCommentsTitle = 30;
constexpr int kUnsupportingTitle = 31, kOtherSupportingTitle = 32, kSupportingTitle = 33;
constexpr int kBayesianTitle = 35, kDifferentialTitle = 36, kPredisposingTitle = 37;
constexpr int kSimilarTitle = 38, kComplicationsTitle = 39, kDrgTitle = 40, kIcdTitle = 41;
constexpr int kPrintTitle = 42, kWeightedTitle = 43, kDocumentTitle = 49;

// Prompts and messages.
constexpr int kDiagnosisNumberPrompt = 34;
constexpr int kNameLetters = 44;     // the characters a typed disease name may hold
constexpr int kHelpViewerLine = 45;  // the help viewer's hint line
constexpr int kDocumentRefused = 50, kFirstDiseasePrompt = 51, kLastDiseasePrompt = 52;
constexpr int kEmptyChain = 53, kNoUnsupporting = 54, kNoUniqueAttributes = 55;
constexpr int kNoOtherSupporting1 = 56, kNoOtherSupporting2 = 57;
constexpr int kNoOtherSupportingPrint1 = 58, kNoOtherSupportingPrint2 = 59;
constexpr int kDiseaseNamePrompt = 60;
constexpr int kNotForPairs = 61;    // a single-list function on paired results
constexpr int kDeleteRefused = 62;  // cell 12 outside General and Weighted results
constexpr int kAttributeListFull = 63;
constexpr int kAddAttributePrompt = 64;

}  // namespace zel::workstation::line
