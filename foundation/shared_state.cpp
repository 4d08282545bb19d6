/*
 * Turns the shared state into one flat byte string and back, and moves the Console's parts into
 * and out of that state. AllItems and the ItemsOf overloads hand the items to a visitor v: Writer
 * appends each to its string, Reader fills each from the input and moves its position on. The
 * bytes carry no names or types, so the two sides agree only because they walk the same list in
 * the same order. Reader throws when the bytes do not fit, and Deserialize turns that into an
 * empty result.
 */
#include "foundation/shared_state.h"

#include <array>
#include <cstring>
#include <limits>

namespace zel::foundation {

namespace {

// Every item of the record, once, in its byte order. Serialize, Deserialize and the
// comparison all walk this one list.
template <class V>
void ItemsOf(V& v, Configuration& c) {
  v(c.DataBaseName, c.ProgramDrive, c.DataBaseDrive, c.ProgramDriveNumber, c.DataBaseDriveNumber,
    c.ForegroundColor, c.BackgroundColor, c.OwnProgramName, c.PromptContinue);
}
template <class V>
void ItemsOf(V& v, MessageTexts& m) {
  // No count is written for either set, so the reader relies on a fresh MessageTexts having as
  // many texts as the written one.
  for (auto& text : m.set1) v(text);
  for (auto& text : m.set2) v(text);
}
template <class V>
void ItemsOf(V& v, ScreenState& s) {
  v(s.TextAttribute, s.PromptText, s.PromptColumn, s.TitlePrefix, s.ScreenTitle, s.ScreenSubtitle,
    s.NoSplit, s.InPrompt, s.SavedScreen, s.SavedCursorRow, s.SavedCursorColumn, s.ListColumn,
    s.HelpRecord);
}
template <class V>
void ItemsOf(V& v, KeyResult& k) {
  v(k.KeyText, k.KeyCode, k.KeyValue, k.ExtendedKey, k.ScanCode);
}
template <class V>
void ItemsOf(V& v, FieldInput& f) {
  v(f.FieldRow, f.FieldColumn, f.FieldLength, f.FieldUpperBound, f.FieldDefault,
    f.DirectoryKeyReturns, f.FieldText, f.FieldValue, f.FieldEscaped, f.FieldEmpty);
}
template <class V>
void ItemsOf(V& v, FailureState& f) {
  v(f.ErrorNumber, f.StatementNumber, f.ExpectedLabel, f.CheckDrive, f.LabelRead, f.FreeBytes,
    f.DocumentFileName, f.CurrentFileName, f.MainMenuReached);
}
template <class V>
void ItemsOf(V& v, HandoverItems& h) {
  v(h.ReturnFromEditor, h.EditMode, h.EditorAborted, h.DeletionTitle, h.HandedAttribute,
    h.HandedClassFile, h.HandedClassLine);
}
template <class V>
void ItemsOf(V& v, DocumentState& d) {
  v(d.DocumentMode, d.DocumentFileName, d.DocumentDriveNumber, d.DocumentLines, d.FirstShownLine,
    d.MoreAvailable, d.ReadPosition, d.PanelLeft, d.PanelRight, d.PanelWidth);
}
template <class V>
void ItemsOf(V& v, EditingState& e) {
  v(e.CommentLines, e.OpenLine, e.SavedOpenLine, e.WindowLeft, e.WindowRightLimit, e.WindowWidth,
    e.TopLine, e.CurrentLine, e.PredisposingCount, e.SimilarCount, e.ComplicationCount,
    e.CopiedLines);
}
template <class V>
void ItemsOf(V& v, KnowledgeBaseState& k) {
  v(k.DiseaseCount, k.AttributeCount, k.NextPredisposingRecord, k.NextSimilarRecord,
    k.NextComplicationRecord, k.NextCommentRecord, k.FixedDiseaseCount, k.InferenceLimit,
    k.ClassNames, k.RegionA, k.RegionB, k.DiseaseIndexLoaded, k.PrevalenceLoaded, k.MediumListCodes,
    k.LargeListCodes, k.WorkingList);
}
template <class V>
void ItemsOf(V& v, DiseaseWork& d) {
  v(d.CurrentDisease, d.CurrentDiseaseName, d.NewAttributeList, d.NewAttributeCount,
    d.ChosenAttributes, d.PendingClasses, d.PendingAttributes, d.PredisposingLines, d.SimilarLines,
    d.ComplicationLines, d.ChainStarts, d.PrevalenceText, d.IcdText, d.DrgText);
}
template <class V>
void ItemsOf(V& v, TelecomState& t) {
  v(t.XonChar, t.XoffChar, t.CapturedLines, t.CapturedLineCount, t.WorkingFileName, t.Values);
}
// Moving or adding an item changes the layout. With kMagic left as it is, bytes of the former
// layout could then be read into the wrong items.
template <class V>
void AllItems(V& v, SharedState& s) {
  ItemsOf(v, s.config);
  v(s.VideoSegment);
  ItemsOf(v, s.messages);
  ItemsOf(v, s.screen);
  ItemsOf(v, s.key);
  ItemsOf(v, s.field);
  ItemsOf(v, s.failure);
  ItemsOf(v, s.handover);
  ItemsOf(v, s.document);
  ItemsOf(v, s.editing);
  ItemsOf(v, s.knowledgeBase);
  ItemsOf(v, s.disease);
  ItemsOf(v, s.telecom);
}

constexpr char kMagic[] = "ZEL shared state 2\n";

struct Writer {
  std::string out;
  void Raw(const void* data, size_t size) { out.append(static_cast<const char*>(data), size); }
  void One(bool value) { One(static_cast<int64_t>(value)); }
  void One(int value) { One(static_cast<int64_t>(value)); }
  void One(int16_t value) { One(static_cast<int64_t>(value)); }
  void One(int64_t value) {
    // Lowest byte first, whatever the machine's own order: 300 becomes 2C 01 and six zero bytes,
    // and -1 becomes eight FF bytes.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  // Copies the bit pattern instead of converting the number, so fractions come back exactly.
  void One(double value) {
    int64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    One(bits);
  }
  void One(const std::string& text) {
    One(static_cast<int64_t>(text.size()));
    out += text;
  }
  // The size is part of the type, so unlike strings and vectors the array gets no length in front.
  template <size_t N>
  void One(const std::array<uint8_t, N>& bytes) {
    Raw(bytes.data(), N);
  }
  template <class T>
  void One(const std::vector<T>& list) {
    One(static_cast<int64_t>(list.size()));
    for (const auto& item : list) One(item);
  }
  // A fold over the comma operator runs left to right, so the argument order in ItemsOf is the
  // byte order.
  template <class... T>
  void operator()(T&... items) {
    (One(items), ...);
  }
};

// Thrown by Reader at the first item that does not fit and caught in Deserialize; it never leaves
// this file.
struct Damaged {};

// Holds a reference to the input, which must outlive the reader. pos never passes the end, because
// each advance follows a check; the subtractions from in.size() depend on that.
struct Reader {
  const std::string& in;
  size_t pos = 0;
  void Need(size_t size) const {
    if (in.size() - pos < size) throw Damaged{};
  }
  int64_t Number() {
    Need(8);
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
      value |= static_cast<uint64_t>(static_cast<uint8_t>(in[pos + i])) << (8 * i);
    pos += 8;
    return static_cast<int64_t>(value);
  }
  template <class Int>
  Int Ranged(int64_t value) {
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
      throw Damaged{};
    }
    return static_cast<Int>(value);
  }
  // Any nonzero value in int range reads as true; a 5 would be written again as 1.
  void One(bool& value) { value = Ranged<int>(Number()) != 0; }
  void One(int& value) { value = Ranged<int>(Number()); }
  void One(int16_t& value) { value = Ranged<int16_t>(Number()); }
  void One(int64_t& value) { value = Number(); }
  void One(double& value) {
    int64_t bits = Number();
    std::memcpy(&value, &bits, sizeof value);
  }
  // Reads a length and refuses one above the bytes left, before anything is allocated for it. For
  // a string that is the exact need; for a vector it is only an upper bound, since each element
  // takes at least one byte, and the elements check their own bytes as they are read.
  size_t Count() {
    int64_t count = Number();
    if (count < 0 || static_cast<uint64_t>(count) > in.size() - pos) throw Damaged{};
    return static_cast<size_t>(count);
  }
  void One(std::string& text) {
    size_t size = Count();
    text.assign(in, pos, size);
    pos += size;
  }
  template <size_t N>
  void One(std::array<uint8_t, N>& bytes) {
    Need(N);
    std::memcpy(bytes.data(), in.data() + pos, N);
    pos += N;
  }
  template <class T>
  void One(std::vector<T>& list) {
    size_t count = Count();
    list.assign(count, T{});
    for (auto& item : list) One(item);
  }
  template <class... T>
  void operator()(T&... items) {
    (One(items), ...);
  }
};

}  // namespace

std::string Serialize(const SharedState& state) {
  Writer writer;
  writer.out = kMagic;
  // ItemsOf takes plain references so that Reader can fill the same items, hence the cast.
  AllItems(writer, const_cast<SharedState&>(state));  // the writer only reads
  return writer.out;
}

std::optional<SharedState> Deserialize(const std::string& bytes) {
  const std::string magic = kMagic;
  // Input shorter than the header also compares unequal, so reading starts only when pos lies
  // within the bytes.
  if (bytes.compare(0, magic.size(), magic) != 0) return std::nullopt;
  SharedState state;
  Reader reader{bytes, magic.size()};
  try {
    AllItems(reader, state);
  } catch (const Damaged&) {
    return std::nullopt;
  }
  // Bytes left over after the last item mean another layout, so they are refused too.
  if (reader.pos != bytes.size()) return std::nullopt;
  return state;
}

// Only listed items count. Doubles compare by bit pattern, so 0.0 and -0.0 differ.
bool operator==(const SharedState& a, const SharedState& b) {
  return Serialize(a) == Serialize(b);
}

// Leaves the handover, document, editing, knowledge base, disease and telecom parts as they are;
// the caller fills those.
void CaptureConsole(const Console& console, SharedState& state) {
  state.config = console.config;
  state.VideoSegment = console.machine.bios.VideoSegment();
  state.messages = console.messages;
  state.screen = console.screen;
  state.key = console.key;
  state.field = console.field;
  state.failure = console.failure;
}

// VideoSegment stays in the record, as CaptureConsole takes it from the BIOS and not from a
// Console member.
void ApplyToConsole(const SharedState& state, Console& console) {
  console.config = state.config;
  console.messages = state.messages;
  console.screen = state.screen;
  console.key = state.key;
  console.field = state.field;
  console.failure = state.failure;
}

}  // namespace zel::foundation
