// Marks a running viewer for outside tools (an installer, say). Every copy
// holds a shared lock on one file for its whole life, so a second copy still
// starts; a tool that cannot take an exclusive lock knows a viewer runs.
#pragma once

#include <QString>

namespace kdv {

class RunningMarker {
 public:
  static constexpr const char* Name = "MORVNemVivudoDazovidizaZurav";

  // folder: where the marker file lives (empty: the user's runtime folder).
  explicit RunningMarker(const QString& folder = QString());
  ~RunningMarker();
  RunningMarker(const RunningMarker&) = delete;
  RunningMarker& operator=(const RunningMarker&) = delete;

  bool Held() const { return FFd >= 0; }
  const QString& FileName() const { return FFileName; }
  // Whether some process holds the marker in that folder (what an outside
  // tool asks; flock(1) -n -x FILE true answers the same).
  static bool AnyHolder(const QString& folder = QString());

 private:
  static QString MarkerFile(const QString& folder);
  QString FFileName;
  int FFd = -1;
};

}  // namespace kdv
