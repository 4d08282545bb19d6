/*
 * Lets the user pick a record number at a prompt on row 23, typed directly or after paging through
 * a two-column list. ChooseByNumberOrLetters runs the outer loop: Ask reads an answer, AnswerOf
 * sorts it, and then ExistingNumber checks a number or PickFromList shows the matches. Leaving a
 * list with Esc leads back to the first prompt, while Esc there ends the choice. What the records
 * are comes in through the callbacks of ChooserSource.
 */
#include "foundation/chooser.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/input_field.h"
#include "foundation/keyboard_input.h"
#include "foundation/screen.h"

namespace zel::foundation {

namespace {

constexpr int kListRows = 18;  // rows 4-21
constexpr int kPerPage = 2 * kListRows;

std::string RightAligned(int number, size_t width) {
  std::string text = std::to_string(number);
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

enum class Answer { kEscaped, kEmpty, kSpace, kText };

// Sets prompt and help record on each call, so coming back from a list restores those of the first
// prompt.
FieldResult Ask(Console& console, const ChooserSource& source, bool listShown = false) {
  const bool ownListPrompt = listShown && !source.listPrompt.empty();
  DisplayPromptAtColumn(console, ownListPrompt ? source.listPrompt : source.prompt,
                        source.promptColumn);
  console.screen.HelpRecord =
      listShown && source.listHelpRecord != 0 ? source.listHelpRecord : source.helpRecord;
  return InputField(console, 23, source.fieldColumn, 4, source.count);
}

// The flags are tested before the key, so an empty field is kEmpty whatever key ended it. Text
// ended by a key other than Enter is dropped: the first prompt beeps, a list turns its page.
Answer AnswerOf(const FieldResult& field) {
  if (field.FieldEscaped) return Answer::kEscaped;
  if (field.FieldEmpty) return Answer::kEmpty;
  if (field.KeyCode == kKeySpace) return Answer::kSpace;
  if (field.KeyCode != kKeyEnter) return Answer::kSpace;  // Ctrl-D: ask again
  return Answer::kText;
}

// A typed number that names an existing record.
std::optional<int> ExistingNumber(const FieldResult& field, const ChooserSource& source) {
  const std::optional<int> number = field.Integer();
  if (!number || *number < 1 || *number > source.count) return std::nullopt;
  // Without an `exists` callback, every number from 1 to `count` is accepted.
  if (source.exists && !source.exists(*number)) return std::nullopt;
  return number;
}

// Pages through `numbers`; the typed number of an existing record is the choice.
std::optional<int> PickFromList(Console& console, const ChooserSource& source,
                                const std::vector<int>& numbers) {
  size_t first = 0;
  size_t next = 0;
  bool draw = true;
  for (;;) {
    if (draw) {
      if (source.drawFrame) source.drawFrame();
      ClearListArea(console);
      next = ShowNumberedList(console, numbers, source.name, first, source.nameGap);
      draw = false;
    }
    const FieldResult field = Ask(console, source, true);
    switch (AnswerOf(field)) {
      case Answer::kEscaped:
        return std::nullopt;
      case Answer::kSpace:
        // With 40 numbers the first page shows indexes 0 to 35 and the second 36 to 39; `next` is
        // then 40, so the following page starts at 0 again.
        first = next < numbers.size() ? next : 0;
        draw = true;
        continue;
      case Answer::kEmpty:
        console.machine.Beep();
        continue;
      case Answer::kText:
        // The number is checked against the records, not against `numbers`, so one that isn't
        // listed can be chosen too.
        if (const auto number = ExistingNumber(field, source)) return number;
        console.machine.Beep();
        continue;
    }
  }
}

}  // namespace

bool TypedLetters(const std::string& text, const std::string& alphabet) {
  for (size_t i = 0; i < std::min<size_t>(text.size(), 3); ++i) {
    // In "12" both characters lie below position 10, so it is read as a number; one letter of the
    // alphabet among the first three makes it a prefix.
    const size_t position = alphabet.find(text[i]);
    if (position != std::string::npos && position >= 10) return true;
  }
  return false;
}

size_t ShowNumberedList(Console& console, const std::vector<int>& numbers,
                        const std::function<std::string(int)>& name, size_t first, int gap) {
  size_t index = first;
  for (int slot = 0; slot < kPerPage && index < numbers.size(); ++slot, ++index) {
    // Slots fill the left column first: slot 20 gives row 6, column 40.
    const int row = 4 + slot % kListRows;
    const int column = 2 + (slot / kListRows) * 38;
    std::string line = RightAligned(numbers[index], 4) +
                       std::string(static_cast<size_t>(gap), ' ') +
                       (name ? name(numbers[index]) : "");
    // At 37 characters an entry from column 2 ends at column 38, clear of the second one at 40.
    line.resize(std::min<size_t>(line.size(), 37));
    WriteScreenText(console, line, row, column);
  }
  return index;
}

std::optional<int> ChooseByNumberOrLetters(Console& console, const ChooserSource& source) {
  for (;;) {
    if (source.drawFrame) source.drawFrame();
    const FieldResult field = Ask(console, source);
    switch (AnswerOf(field)) {
      case Answer::kEscaped:
        return std::nullopt;
      case Answer::kSpace:
        console.machine.Beep();
        continue;
      case Answer::kEmpty: {
        const std::vector<int> all = source.inNameOrder ? source.inNameOrder() : std::vector<int>{};
        if (all.empty()) {
          console.machine.Beep();
          continue;
        }
        if (const auto chosen = PickFromList(console, source, all)) return chosen;
        continue;
      }
      case Answer::kText:
        break;
    }
    const std::string typed = field.FieldText;
    if (!TypedLetters(typed, source.alphabet)) {
      if (const auto number = ExistingNumber(field, source)) return number;
      console.machine.Beep();
      continue;
    }
    const std::vector<int> matches =
        source.withLetters ? source.withLetters(typed) : std::vector<int>{};
    // PickFromList is never given an empty list, which would leave the user at a blank page.
    if (matches.empty()) {
      ShowMessageBox(console, "No " + source.noun + " found which starts with " + typed + ";");
      continue;
    }
    if (const auto chosen = PickFromList(console, source, matches)) return chosen;
  }
}

}  // namespace zel::foundation
