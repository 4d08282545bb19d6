/*
 * Fills one SharedState by value in a single pass: names and drives are taken from the
 * KnowledgeBase object, while texts, counts, classification names and both index arrays are read
 * from its files during the call. The record therefore shows the files as they stand at that
 * moment and has to be made again after the data base is rebuilt. A reader that throws leaves the
 * caller with no record at all.
 */
#pragma once
// The shared state kbmgr hands to kbaux, made from the files as kbmgr reads them at its start:
// configuration, message texts, counts, classification names, and the disease index and the
// prevalence array in the index regions.
#include <string>

#include "foundation/shared_state.h"
#include "knowledge_base/arrays.h"
#include "knowledge_base/classifications.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/message_files.h"

namespace zel::kbaux_testing {

inline foundation::SharedState HandedState(const knowledge_base::KnowledgeBase& base, char key) {
  namespace kb = knowledge_base;
  foundation::SharedState s;
  s.config.DataBaseName = base.DataBaseName;
  s.config.ProgramDrive = base.ProgramDrive;
  s.config.DataBaseDrive = base.DataBaseDrive;
  // Both numbers are fixed rather than derived from base; they go with the "C:" that the fixture's
  // Base() gives for both drives.
  s.config.ProgramDriveNumber = 3;
  s.config.DataBaseDriveNumber = 3;
  // With the data base name "zel" this gives "zelkbmgr".
  s.config.OwnProgramName = base.DataBaseName + "kbmgr";
  const kb::MessageTexts texts = kb::ReadMessageTexts(base);
  s.messages.set1 = texts.set1;
  s.messages.set2 = texts.set2;
  s.config.PromptContinue = texts.set1[kb::kMsgPressEnter];
  s.screen.TitlePrefix = "ZEL/M";
  s.key.KeyCode = key;
  // The count comes first in this constructor, so 'L' becomes the one-letter text "L", in step
  // with KeyCode.
  s.key.KeyText = std::string(1, key);
  const kb::Counts counts = kb::ReadCounts(base);
  foundation::KnowledgeBaseState& k = s.knowledgeBase;
  k.DiseaseCount = counts.DiseaseCount;
  k.AttributeCount = counts.AttributeCount;
  k.NextPredisposingRecord = static_cast<double>(counts.NextPredisposingRecord);
  k.NextSimilarRecord = static_cast<double>(counts.NextSimilarRecord);
  k.NextComplicationRecord = static_cast<double>(counts.NextComplicationRecord);
  k.NextCommentRecord = static_cast<double>(counts.NextCommentRecord);
  k.FixedDiseaseCount = counts.FixedDiseaseCount;
  k.InferenceLimit = counts.InferenceLimit;
  k.ClassNames = kb::ReadClassifications(base);
  const kb::IndexArray keys = kb::ReadArrayImage(base, kb::files::kDiseaseKeys);
  const kb::IndexArray prevalence = kb::ReadArrayImage(base, kb::files::kPrevalence);
  k.RegionA.assign(keys.begin(), keys.end());
  k.RegionB.assign(prevalence.begin(), prevalence.end());
  // Set once both regions are filled, so neither flag stands over an unread array.
  k.DiseaseIndexLoaded = true;
  k.PrevalenceLoaded = true;
  return s;
}

}  // namespace zel::kbaux_testing
