#pragma once
// Shows the video memory through a screen adapter, sending only the cells that changed
// since the last time.
#include "platform/display.h"
#include "platform/terminal/screen_adapter.h"

namespace zel::platform::terminal {

class ScreenRenderer : public Display {
 public:
  ScreenRenderer(ScreenAdapter& adapter, bool colour) : adapter_(adapter), colour_(colour) {}

  void Present(const VideoMemory& video) override;
  bool SupportsColour() const override { return colour_; }

  // The output already shows `video` (the previous program drew it before handing over).
  void AssumeShown(const VideoMemory& video);
  // Draws the last presented page again from scratch (after a resize).
  void Repaint();
  // What the user sees (the last page presented).
  const VideoMemory& Latest() const { return latest_; }
  // True while the terminal is too small for the page and shows the note instead.
  bool ShowsTooSmallNote() const { return tooSmall_; }

 private:
  ScreenAdapter& adapter_;
  bool colour_;
  VideoMemory shown_;   // what the output shows, valid when inSync_
  VideoMemory latest_;  // the last page presented
  bool inSync_ = false;
  bool tooSmall_ = false;
};

}  // namespace zel::platform::terminal
