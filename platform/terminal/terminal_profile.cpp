/*
 * Builds the terminal's profile from the locale and its terminfo entry. setupterm() has to succeed
 * first, because the capability lookups after it read the entry it loaded. An unknown terminal or
 * one without cursor placement returns early with the refusal text filled in.
 */
#include "platform/terminal/terminal_profile.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>

// terminfo through ncurses' low-level library; its header defines many short macros, so it
// stays inside this file.
#include <term.h>

namespace zel::platform::terminal {

namespace {
bool LocaleIsUtf8() {
  // The empty name takes the locale from the environment, and a separate locale object leaves the
  // process's global locale untouched.
  locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  const char* codeset = ::nl_langinfo_l(CODESET, locale);
  // Compared before freelocale(), since the codeset string may not outlive the locale.
  const bool utf8 = codeset != nullptr &&
                    (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  ::freelocale(locale);
  return utf8;
}

// A capability string without its padding marks ("$<5>"); empty when absent.
std::string Capability(const char* name) {
  char* value = ::tigetstr(const_cast<char*>(name));
  // tigetstr() returns null for an absent capability and -1 for a name that is not a string
  // capability.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string text;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        // Moves to the closing bracket, which the loop's increment then passes: "ab$<5>c" becomes
        // "abc". A mark that is never closed is kept as text.
        p = end;
        continue;
      }
    }
    text += *p;
  }
  return text;
}
}  // namespace

DetectedProfile DetectProfile(int fd) {
  DetectedProfile profile;
  profile.screen.utf8 = LocaleIsUtf8();
  profile.screen.colours = ColourDepth::kColours8;
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr && *term != '\0' ? term : "(not set)";
  int error = 0;
  // With an error pointer given, setupterm() reports failure here instead of ending the process; 1
  // means the entry was found.
  if (::setupterm(nullptr, fd, &error) != 0 || error != 1) {
    profile.refusal = "The terminal type TERM=" + name +
                      " is unknown here; the programs need a full-screen terminal (for "
                      "example TERM=xterm or TERM=linux).";
    return profile;
  }
  if (Capability("cup").empty()) {
    profile.refusal = "The terminal type TERM=" + name +
                      " cannot place the cursor; the programs need a full-screen terminal (for "
                      "example TERM=xterm or TERM=linux).";
    return profile;
  }
  const int colours = ::tigetnum(const_cast<char*>("colors"));
  // 256 colours count as 16, and a missing number, reported as -1, as monochrome.
  profile.screen.colours = colours >= 16  ? ColourDepth::kColours16
                           : colours >= 8 ? ColourDepth::kColours8
                                          : ColourDepth::kMonochrome;
  // An absent capability leaves the profile's default sequence in place.
  if (std::string s = Capability("civis"); !s.empty()) profile.screen.hideCursor = s;
  if (std::string s = Capability("cnorm"); !s.empty()) profile.screen.showCursor = s;
  if (std::string s = Capability("clear"); !s.empty()) profile.screen.clearScreen = s;
  // A terminal without an alternate screen gets none; the programs then draw over the shell's.
  profile.enterAlternateScreen = Capability("smcup");
  profile.leaveAlternateScreen = Capability("rmcup");
  return profile;
}

}  // namespace zel::platform::terminal
