#pragma once
// The shared state: one record with the same layout in kbmgr, kbaux, comms and editr, passed
// on unchanged when one of them continues in another. A program started anew gets none.
// The record travels as bytes in the platform's hand-over (nothing on disk).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/console.h"

namespace zel::foundation {

// Document mode (the panel beside the work).
struct DocumentState {
  int DocumentMode = 0;  // 20 while a document is shown
  std::string DocumentFileName;
  int DocumentDriveNumber = 0;
  std::vector<std::string> DocumentLines;  // DocumentLineCount = size()
  int FirstShownLine = 1;
  bool MoreAvailable = false;
  int64_t ReadPosition = 0;  // byte offset of the next portion in the document file
  int PanelLeft = 42;
  int PanelRight = 77;
  int PanelWidth = 36;
  bool operator==(const DocumentState&) const = default;
};

// The document editor's lines and window.
struct EditingState {
  std::vector<std::string> CommentLines;  // CommentLineCount = size()
  std::string OpenLine;
  std::string SavedOpenLine;
  int WindowLeft = 23;
  double WindowRightLimit = 58;
  int WindowWidth = 36;
  int TopLine = 1;
  int CurrentLine = 1;
  int PredisposingCount = 0;  // the space counts
  int SimilarCount = 0;
  int ComplicationCount = 0;
  // The lines copied or cut in the editor: they serve every later edit of the same run.
  std::vector<std::string> CopiedLines;
  bool operator==(const EditingState&) const = default;
};

// Who continued in whom, and why.
struct HandoverItems {
  bool ReturnFromEditor = false;
  std::string EditMode;
  bool EditorAborted = false;
  std::string DeletionTitle;    // set by kbmgr and kbaux for menu item C
  int HandedAttribute = 0;      // kbaux -> kbmgr for item H
  std::string HandedClassFile;  // the class attribute file of that attribute
  double HandedClassLine = 0;   // its line in that file
  bool operator==(const HandoverItems&) const = default;
};

// The knowledge base as the editors hold it.
struct KnowledgeBaseState {
  int DiseaseCount = 0;
  int AttributeCount = 0;
  double NextPredisposingRecord = 0;
  double NextSimilarRecord = 0;
  double NextComplicationRecord = 0;
  double NextCommentRecord = 0;
  int FixedDiseaseCount = 0;
  double InferenceLimit = 0;
  std::vector<std::string> ClassNames;  // classification count = size()
  std::vector<int16_t> RegionA;         // 1201 entries when loaded
  std::vector<int16_t> RegionB;
  bool DiseaseIndexLoaded = false;  // region A holds the disease index
  bool PrevalenceLoaded = false;    // region B holds the prevalence array
  std::vector<int> MediumListCodes;
  std::vector<int> LargeListCodes;
  std::vector<std::string> WorkingList;  // its count = size()
  bool operator==(const KnowledgeBaseState&) const = default;
};

// The disease being built or changed in the editor.
struct DiseaseWork {
  int CurrentDisease = 0;
  std::string CurrentDiseaseName;
  std::string NewAttributeList;  // "attribin." form, up to 100 bytes
  int NewAttributeCount = 0;
  std::vector<int> ChosenAttributes;
  std::vector<std::string> PendingClasses;
  std::vector<std::string> PendingAttributes;
  std::vector<std::string> PredisposingLines;
  std::vector<std::string> SimilarLines;
  std::vector<std::string> ComplicationLines;
  std::string ChainStarts;  // the "dispoint." record being built (16 bytes)
  std::string PrevalenceText;
  std::string IcdText;
  std::string DrgText;
  bool operator==(const DiseaseWork&) const = default;
};

// What comms keeps across a visit to editr.
struct TelecomState {
  int XonChar = 17;
  int XoffChar = 19;
  std::vector<std::string> CapturedLines;
  int CapturedLineCount = 0;
  std::string WorkingFileName;
  std::vector<std::string> Values;  // further settings comms chooses to carry
  bool operator==(const TelecomState&) const = default;
};

struct SharedState {
  // Configuration, message texts, screen, key, field input and failure state of the Console.
  Configuration config;
  int VideoSegment = 0;
  MessageTexts messages;
  ScreenState screen;
  KeyResult key;
  FieldInput field;
  FailureState failure;
  HandoverItems handover;
  DocumentState document;
  EditingState editing;
  KnowledgeBaseState knowledgeBase;
  DiseaseWork disease;
  TelecomState telecom;
};
bool operator==(const SharedState& a, const SharedState& b);

// Copies the Console's parts into the record before ContinueIn, and back after entry.
void CaptureConsole(const Console& console, SharedState& state);
void ApplyToConsole(const SharedState& state, Console& console);

// The record's bytes; Deserialize gives nothing for bytes that are not a record of this
// layout (foreign or damaged data is never taken for a hand-over).
std::string Serialize(const SharedState& state);
std::optional<SharedState> Deserialize(const std::string& bytes);

}  // namespace zel::foundation
