#pragma once
// Sets InPrompt for the time a message or diskette prompt waits (help is off meanwhile) and
// puts the old value back however the wait ends.
#include "foundation/console.h"

namespace zel::foundation {

class PromptGuard {
 public:
  explicit PromptGuard(Console& console) : console_(console), before_(console.screen.InPrompt) {
    console.screen.InPrompt = true;
  }
  ~PromptGuard() { console_.screen.InPrompt = before_; }
  PromptGuard(const PromptGuard&) = delete;
  PromptGuard& operator=(const PromptGuard&) = delete;

 private:
  Console& console_;
  bool before_;
};

}  // namespace zel::foundation
