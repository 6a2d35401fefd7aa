// The marker of a running viewer: any number of copies hold it, an outside
// tool sees it while one of them runs.
#include "app/RunningMarker.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kdv {

TEST(RunningMarker, SeenWhileAnyCopyRuns) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_FALSE(RunningMarker::AnyHolder(dir.path()));
  auto first = std::make_unique<RunningMarker>(dir.path());
  auto second = std::make_unique<RunningMarker>(dir.path());  // a second copy still starts
  EXPECT_TRUE(first->Held());
  EXPECT_TRUE(second->Held());
  EXPECT_TRUE(first->FileName().endsWith("MORVNemVivudoDazovidizaZurav"));
  EXPECT_TRUE(RunningMarker::AnyHolder(dir.path()));
  first.reset();
  EXPECT_TRUE(RunningMarker::AnyHolder(dir.path()));
  second.reset();
  EXPECT_FALSE(RunningMarker::AnyHolder(dir.path()));
}

TEST(RunningMarker, AnUnusableFolderDoesNotStopTheProgram) {
  RunningMarker m("/nonexistent/folder");
  EXPECT_FALSE(m.Held());
  EXPECT_FALSE(RunningMarker::AnyHolder("/nonexistent/folder"));
}

}  // namespace kdv
