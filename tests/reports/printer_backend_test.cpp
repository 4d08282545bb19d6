// The real printer port's print files: appended owner-only, and the failures that must reach
// the user as "not ready" (the spooler's side: spooler_printer_test.cpp).
#include "platform/printer_backend.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/files.h"
#include "platform/system_error.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/temp_dir.h"

namespace zel::platform {
namespace {

// Exercises SystemPrinterPort against real files in a temporary directory. SetUp builds the
// directory and the Drives that resolve print names into it. A test then opens a device, writes to
// it and usually closes it, and reads the result back from disk. Close is what completes a print:
// a device destroyed without it counts as given up, so the scope that holds a device matters as
// much as the calls on it.
class PrinterBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "bin");
    drives_ = std::make_unique<Drives>(dir_);
  }

  std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Gives 0 when the action finishes. Only SystemError is caught, so an exception of another type
  // fails the test instead of passing for a device error.
  int ErrorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const SystemError& failure) {
      return failure.number();
    }
    return 0;
  }

  // Declared first because members are initialized in order and dir_ copies its path; drives_ is
  // also destroyed before it.
  zel::testing::TempDir temp_{"zel-printer"};
  const std::filesystem::path dir_ = temp_.path();
  std::unique_ptr<Drives> drives_;
};

TEST(SpoolerNames, AreThePrinterDevicesInAnyCase) {
  for (const char* name : {"PRN", "prn", "LPT1:", "lpt2", "LPT3:"}) {
    EXPECT_TRUE(IsSpoolerDeviceName(name)) << name;
  }
  // Near misses: a number past LPT3, a device name with an extension, a missing number.
  for (const char* name : {"LPT4:", "PRN.TXT", "", "C:report.txt", "LPT"}) {
    EXPECT_FALSE(IsSpoolerDeviceName(name)) << name;
  }
}

TEST_F(PrinterBackendTest, PrintFileIsAppendedPerPrintAndCreatedOwnerOnly) {
  SystemPrinterPort port(dir_ / "bin");
  for (const char* text : {"first\r\n", "second\r\n"}) {
    auto device = port.Open(*drives_, "C:report.prt");
    device->Write(text);
    device->Close();
  }
  const auto path = dir_ / "report.prt";
  EXPECT_EQ(Slurp(path), "first\r\nsecond\r\n");
  // The mask keeps the special bits too, so the mode must be exactly 0600; a file created with
  // 0644 would fail.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(PrinterBackendTest, ExistingPrintFileKeepsItsModeAndAbandonedPrintWritesNothing) {
  const auto path = dir_ / "shared.prt";
  std::ofstream(path) << "old\n";
  // Mode 0640: group read is the bit a newly created print file would lack, so its survival shows
  // the mode was left alone.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  SystemPrinterPort port(dir_ / "bin");
  {
    auto device = port.Open(*drives_, "shared.prt");
    device->Write("given up");
  }  // no Close: the print was abandoned
  EXPECT_EQ(Slurp(path), "old\n");
  EXPECT_TRUE((std::filesystem::status(path).permissions() & std::filesystem::perms::group_read) !=
              std::filesystem::perms::none);
}

TEST_F(PrinterBackendTest, UnwritablePrintTargetsAreNotReady) {
  std::filesystem::create_directories(dir_ / "adir");
  SystemPrinterPort port(dir_ / "bin");
  // The error has to come from Open itself, as nothing is written here.
  EXPECT_EQ(ErrorOf([&] { port.Open(*drives_, "adir"); }), kDeviceTimeout);
  EXPECT_EQ(ErrorOf([&] { port.Open(*drives_, "../outside.prt"); }), kDeviceTimeout);
  EXPECT_EQ(ErrorOf([&] { port.Open(*drives_, ""); }), kDeviceTimeout);
  // Root ignores permission bits and could open the read-only file.
  if (::geteuid() != 0) {
    const auto path = dir_ / "locked.prt";
    std::ofstream(path) << "";
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(ErrorOf([&] { port.Open(*drives_, "locked.prt"); }), kDeviceTimeout);
  }
}

using test_support::FileSizeLimit;

TEST_F(PrinterBackendTest, PrintTheDiskCannotTakeLeavesTheFileAsItWas) {
  const std::string report(12000, 'r');
  const struct {
    const char* name;
    const char* before;  // nullptr: no file before the print
    // Largest file size in bytes. The earlier print is 15 bytes, so 4096 leaves room for 4081 of
    // the report's 12000 and 15 leaves room for none.
    rlim_t limit;
  } cases[] = {
      {"earlier prints, the report cut off", "earlier print\r\n", 4096},
      {"earlier prints, no room at all", "earlier print\r\n", 15},
      {"a new file, the report cut off", nullptr, 4096},
      {"a new file that got nothing", nullptr, 0},
  };
  SystemPrinterPort port(dir_ / "bin");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir_ / "report.prt";
    std::filesystem::remove(path);
    if (c.before) std::ofstream(path, std::ios::binary) << c.before;
    int error = 0;
    {
      // Confined to this block so that the retry below runs without the limit.
      const FileSizeLimit full(c.limit);
      error = ErrorOf([&] {
        auto device = port.Open(*drives_, "report.prt");
        device->Write(report);
        device->Close();
      });
    }
    EXPECT_EQ(error, kDeviceTimeout);
    if (c.before) {
      EXPECT_EQ(Slurp(path), c.before);
    } else {
      EXPECT_FALSE(std::filesystem::exists(path));
    }
    // The retry after the disk was freed appends the whole report once.
    auto device = port.Open(*drives_, "report.prt");
    device->Write(report);
    device->Close();
    // Bytes left over from the failed try would show up here between the earlier print and the
    // report.
    EXPECT_EQ(Slurp(path), std::string(c.before ? c.before : "") + report);
  }
}

TEST_F(PrinterBackendTest, GivenUpPrintRemovesTheFileItCreated) {
  SystemPrinterPort port(dir_ / "bin");
  {
    auto device = port.Open(*drives_, "new.prt");
    device->Write("given up");
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "new.prt"));
}

}  // namespace
}  // namespace zel::platform
