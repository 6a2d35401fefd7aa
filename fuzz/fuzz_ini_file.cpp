// The ini reader on any text: reading and writing keys never fails, and the
// values it writes read back the same.
#include "settings/IniFile.h"

#include <cstdint>

using namespace kdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  IniFile ini(QStringLiteral("/nonexistent-folder/fuzz.ini"));
  ini.Parse(text);
  const QString dir = ini.ReadString(QStringLiteral("Directories"), QStringLiteral("WXN"), QStringLiteral("KelvoData"));
  ini.ReadInteger(QStringLiteral("Units"), QStringLiteral("DPUIDosesUnit"), 3);
  ini.WriteBool(QStringLiteral("General"), QStringLiteral("Initialized"), true);
  ini.WriteString(QStringLiteral("Directories"), QStringLiteral("WXN"), dir);
  const QString once = ini.Text();
  IniFile again(ini.FileName());
  again.Parse(once);
  if (again.ReadString(QStringLiteral("Directories"), QStringLiteral("WXN"), QString()) != dir) __builtin_trap();
  if (!again.ReadBool(QStringLiteral("General"), QStringLiteral("Initialized"), false)) __builtin_trap();
  return 0;
}
