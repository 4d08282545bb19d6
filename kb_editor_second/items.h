#pragma once
// The main-menu items kbaux carries out. Each returns when it ends at the main menu; H
// continues in kbmgr instead.
#include "kb_editor_second/kbaux.h"

namespace zel::kb_editor_second {

void ChangeAttributeWording(Kbaux& aux);         // E
void ChangeAttributeCost(Kbaux& aux);            // F
void ChangeAttributeClassification(Kbaux& aux);  // G
void DeleteAnAttribute(Kbaux& aux);              // H: chosen here, deleted by kbmgr
void RenameAClassification(Kbaux& aux);          // I
void DeleteAClassification(Kbaux& aux);          // J
void DisplayDiseases(Kbaux& aux);                // K
void DisplayAttributes(Kbaux& aux);              // L
void ChangeDrgValues(Kbaux& aux);                // Q

}  // namespace zel::kb_editor_second
