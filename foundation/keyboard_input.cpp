/*
 * Turns keystrokes into console.key, the shared state in which callers find the answer. WaitForKey
 * stores the key as pressed; ReadKey builds on it with F1 help, the directory key and capital
 * letters, and WaitEnterOrEsc repeats ReadKey. Help waits through WaitForKey too and overwrites
 * console.key, so ReadKey waits afresh after it.
 */
#include "foundation/keyboard_input.h"

#include "foundation/directory_display.h"
#include "foundation/help.h"
#include "platform/numeric_text.h"

namespace zel::foundation {

void WaitForKey(Console& console) {
  const platform::PcKey pressed = console.machine.WaitKey();
  KeyResult& key = console.key;
  key.ExtendedKey = pressed.Extended();
  key.KeyCode = pressed.code;
  key.ScanCode = pressed.Extended() ? pressed.scan : 0;
  // An extended key's text is two characters, a zero byte and the scan code.
  key.KeyText = pressed.Extended() ? std::string{'\0', static_cast<char>(pressed.scan)}
                                   : std::string(1, static_cast<char>(pressed.code));
  key.KeyValue = pressed.Extended() ? 0 : platform::NumericValue(key.KeyText);
}

void ReadKey(Console& console) {
  for (;;) {
    WaitForKey(console);
    KeyResult& key = console.key;
    if (key.ExtendedKey && key.ScanCode == platform::scan::kF1) {
      if (!console.screen.InPrompt) ShowHelpOverlay(console);
      continue;
    }
    if (key.KeyCode == kKeyCtrlD && console.profile->ctrlDOpensDirectory &&
        !console.screen.InPrompt) {
      DirectoryKey(console);
      // Keys read while the directory ran may have replaced the Ctrl-D, so it is stored again for
      // the caller.
      console.key.KeyCode = kKeyCtrlD;
      console.key.KeyText = std::string(1, static_cast<char>(kKeyCtrlD));
      return;
    }
    if (key.KeyCode >= 'a' && key.KeyCode <= 'z') {
      key.KeyCode -= 'a' - 'A';
      key.KeyText = std::string(1, static_cast<char>(key.KeyCode));
    }
    return;
  }
}

void WaitEnterOrEsc(Console& console) {
  do {
    ReadKey(console);
  } while (console.key.KeyCode != kKeyEnter && console.key.KeyCode != kKeyEscape);
}

}  // namespace zel::foundation
