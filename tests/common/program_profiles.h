#pragma once
// The tests' way to a program's profile by its id: each program defines its own beside its
// code; tests that run foundation routines as one program or another pick it here.
#include "document_editor/profile.h"
#include "foundation/program_profile.h"
#include "kb_editor/profile.h"
#include "kb_editor_second/profile.h"
#include "launcher/profile.h"
#include "telecom/profile.h"
#include "patient_filer/profile.h"
#include "workstation/profile.h"

namespace zel::test_support {

inline const foundation::ProgramProfile& ProfileOf(foundation::ProgramId program) {
  using foundation::ProgramId;
  switch (program) {
    case ProgramId::kLauncher:
      return launcher::Profile();
    case ProgramId::kInfer:
      return workstation::Profile();
    case ProgramId::kKbmgr:
      return kb_editor::Profile();
    case ProgramId::kKbaux:
      return kb_editor_second::Profile();
    case ProgramId::kComms:
      return telecom::Profile();
    case ProgramId::kEditr:
      return document_editor::Profile();
    case ProgramId::kChart:
      break;
  }
  return chart::Profile();
}

}  // namespace zel::test_support
