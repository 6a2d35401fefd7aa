// The help viewer: the built-in pages in a browser, a contents list, back,
// forward and home, and a search field that looks through every page. One
// window serves the whole program; F1 opens it on the focused control's
// nearest help context.
#pragma once

#include "help/HelpTopics.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;
class QLabel;

namespace kdv {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  void ShowContents();
  // An unknown context opens the contents.
  void ShowContext(int context);
  // A topic path: "KeyTerms.htm#b_AMAD" or "::HTML\KeyTerms.htm#b_AMAD".
  void ShowTopic(const QString& topic);

  // The page shown ("KeyTerms.htm") and the anchor it was opened on.
  QString CurrentPage() const;
  QString CurrentAnchor() const;
  // Finds text from the cursor on, through the other pages in contents order,
  // round to the start; selects it and returns true when found.
  bool Find(const QString& text, bool backward = false);

  QTextBrowser* Browser() const { return FBrowser; }
  QListWidget* ContentsList() const { return FContents; }
  QLineEdit* SearchField() const { return FSearch; }

 private:
  void Open(const QUrl& url);
  void SourceChanged(const QUrl& url);
  bool FindInPage(const QString& text, bool backward, bool fromEdge);

  QTextBrowser* FBrowser;
  QListWidget* FContents;
  QLineEdit* FSearch;
  QLabel* FSearchStatus;
  QToolButton *FBack, *FForward, *FHome;
};

// The program's help window, created on first use.
HelpWindow* SharedHelpWindow();
// Show the help window on its contents, a context number or a topic path.
HelpWindow* ShowHelpContents();
HelpWindow* ShowHelpContext(int context);
HelpWindow* ShowHelpTopic(const QString& topic);

// F1: a widget's help context; 0 removes it.
void SetHelpContext(QWidget* w, int context);
// The context of the widget or of its nearest parent that has one; 0 for none.
int HelpContextFor(const QWidget* w);
// Opens the help for a widget (the focused one by default): its nearest
// context, or the contents when there is none.
HelpWindow* ShowHelpFor(QWidget* w = nullptr);
// Makes F1 in the window (and its children) call ShowHelpFor on the focused widget.
void InstallHelpKey(QWidget* window);

}  // namespace kdv
