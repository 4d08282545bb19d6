/*
 * Asks for one entry in the prompt box by showing the prompt, setting the help record and then
 * reading the field, in that order, so both are in place while the user types. The help record
 * stays set after the return.
 */
#include "telecom/prompt_field.h"

#include "foundation/screen.h"

namespace zel::telecom {

foundation::FieldResult AskOnPromptLine(Comms& comms, const std::string& prompt, int promptColumn,
                                        int fieldColumn, int length, double bound, int help,
                                        const std::string& defaultText) {
  foundation::DisplayPromptAtColumn(comms.console, prompt, promptColumn);
  comms.console.screen.HelpRecord = help;
  return foundation::InputField(comms.console, {.FieldRow = 23,
                                                .FieldColumn = fieldColumn,
                                                .FieldLength = length,
                                                .FieldUpperBound = bound,
                                                .FieldDefault = defaultText});
}

}  // namespace zel::telecom
