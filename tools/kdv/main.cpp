// kdv: the command-line companion of the viewer.
#include "decaydata/U_RNuclX.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const Usage =
    "usage: kdv COMMAND [ARGS]\n"
    "  nuclides          one line per record of the built-in nuclide index\n"
    "  nuclide NAME...   the same line for each named nuclide\n";

// %.9g in the C locale, whatever the user's locale.
std::string G9(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
  return std::string(buf, r.ptr);
}

std::string NuclideLine(const TRNXnode& r) {
  std::string s = std::to_string(r.Index);
  s += '\t';
  s += r.RNXname().toStdString();
  s += '\t';
  s += r.GetHalfLifeAndUnits(l_English).toStdString();
  s += '\t';
  s += r.GetRTypeStr().toStdString();
  s += '\t';
  s += G9(r.Lr);
  s += '\t';
  bool first = true;
  for (const TRNXDaughterRec& d : r.DaughterArray()) {
    if (!first) s += ',';
    first = false;
    s += d.RNXname.toStdString() + ':' + G9(d.Yield) + ':' + std::to_string(d.DaughterPos);
  }
  s += '\t';
  first = true;
  for (int a : r.AncestorsIndex()) {
    if (!first) s += ',';
    first = false;
    s += std::to_string(a);
  }
  s += '\t' + std::to_string(r.NLines) + '\t' + std::to_string(r.BetaLines) + '\t' + std::to_string(r.AugerLines) +
       '\t' + std::to_string(r.NeutronLines) + '\n';
  return s;
}

int CmdNuclides(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fputs(Usage, stderr);
    return 2;
  }
  for (int i = 0; i < TRNXindex::ItemCount(); ++i) std::fputs(NuclideLine(*TRNXindex::GetItem(i)).c_str(), stdout);
  return 0;
}

int CmdNuclide(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs(Usage, stderr);
    return 2;
  }
  int rc = 0;
  for (const std::string& name : args) {
    const TRNXnode* r = TRNXindex::FindRNX(QString::fromStdString(name));
    if (r) {
      std::fputs(NuclideLine(*r).c_str(), stdout);
    } else {
      std::fflush(stdout);
      std::fprintf(stderr, "kdv: unknown nuclide: %s\n", name.c_str());
      rc = 1;
    }
  }
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(Usage, stderr);
    return 2;
  }
  const std::string cmd = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  TRNXindex::StartUp();
  int rc;
  if (cmd == "nuclides") rc = CmdNuclides(args);
  else if (cmd == "nuclide") rc = CmdNuclide(args);
  else if (cmd == "--help" || cmd == "help") {
    std::fputs(Usage, stdout);
    rc = 0;
  } else {
    std::fprintf(stderr, "kdv: unknown command: %s\n", cmd.c_str());
    std::fputs(Usage, stderr);
    rc = 2;
  }
  TRNXindex::ShutDown();
  return rc;
}
