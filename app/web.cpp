// The page's module: the designer, and the programs it starts through the
// command interpreter (the launcher and the file selector), linked into one
// module. A program started inside another runs on fresh tables of every
// subsystem, and the program that started it gets its own back when it ends.
#include <sys/stat.h>

#include <memory>
#include <span>

#include "designer/designer_state.h"
#include "designer/program.h"
#include "host/web/page_window.h"
#include "machine/web/linked_programs.h"
#include "programs/fselect/selector.h"
#include "programs/launcher/launcher.h"
#include "toolkit/controls.h"

namespace {

struct SubsystemTables {
  std::unique_ptr<toolkit::ToolkitState> toolkit;
  std::unique_ptr<designer::DesignerState> designer;
  std::unique_ptr<fselect::SelectorState> selector;
};

template <int (*Program)(int, char**)>
int OnFreshTables(int argc, char** argv) {
  SubsystemTables parent{std::make_unique<toolkit::ToolkitState>(toolkit::Toolkit()),
                         std::make_unique<designer::DesignerState>(designer::Designer()),
                         std::make_unique<fselect::SelectorState>(fselect::Selector())};
  toolkit::ResetToolkit();
  designer::ResetDesigner();
  fselect::ResetSelector();
  int status = Program(argc, argv);
  toolkit::Toolkit() = *parent.toolkit;
  designer::Designer() = *parent.designer;
  fselect::Selector() = *parent.selector;
  return status;
}

constexpr machine::LinkedProgram kPrograms[] = {
    {"SHROOM", launcher::LauncherProgram},
    {"norvane-fselect", OnFreshTables<fselect::SelectorProgram>},
};

}  // namespace

std::span<const machine::LinkedProgram> machine::LinkedPrograms() {
  return kPrograms;
}

int main(int argc, char** argv) {
  // The module's runtime starts with a mask that lets nobody read or write a
  // new file; a process on a host starts with this one.
  umask(022);
  int status = designer::DesignerProgram(argc, argv);
  host::ShowEndOfRun(status);
  return status;
}
