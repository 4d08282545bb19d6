// "pf." and "pfdata." as the workstation and the patient filer take them over at start.
// Input: one byte choosing the file (even: "pf.", odd: "pfdata."), then its bytes.
#include <cstdlib>

#include "foundation/console.h"
#include "foundation/patient_files.h"
#include "fuzz/fuzz_support.h"
#include "patient_filer/chart.h"
#include "patient_filer/profile.h"
#include "platform/headless.h"
#include "platform/system_error.h"
#include "workstation/engine/analysis_state.h"

namespace zf = zel::foundation;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const auto dir = zel::fuzz::EmptyDirectory("patient");
  static const bool laidOut = [] {
    zel::fuzz::PutFile(dir / "key.zel", " 3 , 2 , 1 , 1 , 1 , 1 , 0 , 0 \r\n");
    zel::fuzz::PutFile(dir / "attriran.zel", "Fever                         Cough");
    zel::fuzz::PutFile(dir / "pfdata.sav", "date\r\nname\r\n");
    return true;
  }();
  (void)laidOut;
  const bool attributes = (data[0] & 1) == 0;
  zel::fuzz::PutFile(dir / (attributes ? "pf.zel" : "pfdata.zel"),
                     zel::fuzz::Bytes(data + 1, size - 1));
  zel::fuzz::PutFile(dir / (attributes ? "pfdata.zel" : "pf.zel"), "");

  zel::platform::HeadlessMachine pc(dir);
  zf::Configuration config;
  config.DataBaseName = "zel";
  config.ProgramDrive = "C:";
  config.DataBaseDrive = "C:";
  const auto names = zf::PatientFilesOf(config);
  try {
    zel::workstation::engine::AnalysisState state;
    const auto lines = zf::ReadPatientLines(pc.machine().drives(), names.attributes);
    state.TakeOverEnteredAttributes(lines, 2);
    if (state.EnteredAttributes().size() > 100) std::abort();
  } catch (const zel::platform::SystemError&) {
  }
  zf::Console console(pc.machine(), zel::chart::Profile());
  console.config = config;
  zel::chart::PatientFiler filer(console);
  try {
    zel::chart::LoadPatientFiles(filer);
    if (filer.items.size() != zf::kPatientItemCount || filer.entered.size() > 100) std::abort();
  } catch (const zel::platform::ScriptExhausted&) {
    // The error message waits for a key: the file was refused.
  }
  return 0;
}
