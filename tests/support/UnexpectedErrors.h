// What the widget test programs do with an error box nobody asked for.
#pragma once

#include "app/AppTitle.h"
#include "text/widgets/ReportError.h"

#include <gtest/gtest.h>

namespace kdv {

// A modal box would stall a test run: an escaped exception or an error box
// nobody expected fails the test that raised it instead.
inline void FailOnUnexpectedErrors() {
  ErrorReporterHook() = [](QWidget*, const QString& message, const ErrorBox& box) {
    ADD_FAILURE() << (box.Title == QString::fromLatin1(AppTitle) ? "Exception reached the event loop: "
                                                                 : "Unexpected error box: ")
                  << message.toStdString();
  };
}

}  // namespace kdv
