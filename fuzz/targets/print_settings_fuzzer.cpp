// "print." as the printer menu and the reports read it: thirteen settings, then every figure
// the reports compute from the ones the menu would accept.
#include <cmath>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/system_error.h"
#include "workstation/reports/print_settings.h"

namespace r = zel::workstation::reports;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = zel::fuzz::EmptyDirectory("print");
  static const zel::platform::Drives drives(dir);
  // Replaces the file on each call; the directory and drives are reused.
  zel::fuzz::PutFile(dir / "print.zel", zel::fuzz::Bytes(data, size));
  try {
    const r::PrintSettings settings = r::ReadPrintSettings(drives, "print.zel");
    bool geometry = true;
    // Settings are numbered from 1, so the loop includes kPrinterSettingCount.
    for (int s = 1; s <= r::kPrinterSettingCount; ++s) {
      const bool acceptable = r::IsAcceptableSetting(s, settings[s]);
      // One refused value between kPitch and kPaperHeight turns this false for good.
      if (s >= r::kPitch && s <= r::kPaperHeight) geometry = geometry && acceptable;
      // The five printer strings may come to at most 6 control bytes once accepted; a longer one
      // that is refused does not abort.
      if (acceptable && r::ControlBytes(settings[s]).size() > 6 &&
          (s == r::kInitString || s == r::kResetString || s == r::kBoldOnString ||
           s == r::kBoldOffString || s == r::kSkipPerforationString))
        std::abort();
    }
    // Width and length are computed just from accepted figures; the three calls after this block
    // run with any settings that were read.
    if (geometry) {
      if (r::LineWidthOf(settings) < 1) std::abort();
      if (!std::isfinite(r::PageLengthOf(settings))) std::abort();
    }
    (void)r::IsSingleSheets(settings);
    (void)r::UsesFormFeed(settings);
    (void)r::FeedsAfterReport(settings);
  } catch (const zel::platform::SystemError&) {
  }
  return 0;
}
