// The program's exceptions. Failures travel as exceptions with English
// messages; the viewer's event loop shows them in a message box and goes on.
#pragma once

#include <QString>
#include <stdexcept>

namespace kdv {

// The general failure of the program.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString Message() const { return QString::fromStdString(what()); }
};

// A dose data file that cannot be found, read or trusted. The message is what
// the user reads ("no dose coefficients for Kr-85 in FOLDER"): it never names
// the class.
class EWrongDataFileException : public Exception {
 public:
  using Exception::Exception;
};

// A mass text that is not a number.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A block of the decay data that cannot be read; Caption() is the title it is
// shown under, in the index's language like the message.
class EDecayDataReadError : public Exception {
 public:
  EDecayDataReadError(const QString& caption, const QString& message) : Exception(message), FCaption(caption) {}
  const QString& Caption() const { return FCaption; }

 private:
  QString FCaption;
};

// A file that cannot be read or written; the message names the file.
class EInOutError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace kdv
