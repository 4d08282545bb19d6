// The terminal's key decoder over any bytes with any pauses between them: it never fails,
// keeps its queue bounded and is back at rest once enough time has passed.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "platform/terminal/key_decoder.h"

using zel::platform::terminal::KeyDecoder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  KeyDecoder::Options options;
  options.utf8 = input.ConsumeBool();
  options.maxQueued = 64;
  KeyDecoder decoder(options);
  constexpr uint8_t kHeldBits = 0x0F;  // Shift, Ctrl, Alt
  while (input.remaining_bytes() > 0) {
    const uint8_t step = input.ConsumeIntegral<uint8_t>();
    if (step < 0xF0) {
      decoder.Feed(step);
    } else {
      // A pause: up to about two seconds, past both the Esc and the paste timeout.
      decoder.Idle(input.ConsumeIntegralInRange<int>(0, 2000) / 1000.0);
    }
    if (input.ConsumeBool()) {
      while (decoder.HasEvent()) {
        const auto event = decoder.Pop();
        if ((event.flags & ~kHeldBits) != 0) std::abort();
      }
    }
  }
  decoder.Idle(options.escapeTimeout);
  decoder.Idle(options.pasteTimeout);
  decoder.Idle(options.pasteTimeout);
  if (decoder.Waiting()) std::abort();  // a sequence held for ever swallows the next keys
  size_t queued = 0;
  while (decoder.HasEvent()) {
    decoder.Pop();
    ++queued;
  }
  if (queued > options.maxQueued + 8) std::abort();
  return 0;
}
