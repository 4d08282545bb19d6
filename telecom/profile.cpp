/*
 * Builds the profile that tells the shared foundation how comms differs from its sister programs.
 * It is filled in once, on the first call, and later calls return a reference to the same constant
 * object, so callers may keep its address.
 */
#include "telecom/profile.h"

namespace zel::telecom {

const foundation::ProgramProfile& Profile() {
  static const foundation::ProgramProfile profile = [] {
    // The empty braces give every field not named below its default or zero value.
    foundation::ProgramProfile p{};
    p.id = foundation::ProgramId::kComms;
    p.name = "comms";
    p.titlePrefix = "ZEL/T";
    p.helpLetter = 't';
    p.driveMenuHelpRecord = 217;
    p.colorMenuHelpRecord = 214;
    p.directoryHelpRecord = 89;
    // The texts are told apart by position alone, so inserting or dropping one shifts all that
    // follow. The two equal texts fill two separate places.
    p.failureTexts = {"Disk not ready; please correct, and",
                      "Disk write-protected; please correct, and",
                      "File not found; insert correct diskette, and",
                      "Not a ZEL diskette; please insert correct diskette, and",
                      "Please turn on printer, and",
                      "Printer not ready; please correct, and",
                      " not found, please correct, and",
                      " not found, please correct, and",
                      " is invalid;",
                      ","};
    p.namesInvalidDocument = true;
    p.diskFull = foundation::ProgramProfile::DiskFull::kPrintDisketteOrAbort;
    p.documentAcrossTheScreen = true;
    p.telecomDiskette = true;
    return p;
  }();
  return profile;
}

}  // namespace zel::telecom
