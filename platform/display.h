#pragma once
// Where the video memory is shown: a real terminal, nothing, or memory for tests.
#include "platform/video_memory.h"

namespace zel::platform {

class Display {
 public:
  virtual ~Display() = default;
  // Makes the user see the current video memory (only changed cells need be sent).
  // Called before every wait for a key and every pause.
  virtual void Present(const VideoMemory& video) = 0;
  // Whether the user's terminal can show colours (decides the equipment byte).
  virtual bool SupportsColour() const { return true; }
};

class NullDisplay : public Display {
 public:
  void Present(const VideoMemory&) override {}
};

}  // namespace zel::platform
