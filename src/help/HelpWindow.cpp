/*
 * Builds the help viewer and the program-wide calls that open it. The constructor lays out a
 * toolbar, a contents list filled from HelpPages and a QTextBrowser. Every way of opening a page
 * ends in Open, which sets the browser's source, and the browser's sourceChanged signal then
 * brings the window title and contents selection back in line. Find searches the shown page from
 * the cursor, then loads other pages into off-screen documents to pick the next one holding the
 * text. One lazily created window serves every caller, and widgets carry a help context in a
 * dynamic property that F1 looks up through their parents.
 */
#include "help/HelpWindow.h"

#include "help/HelpContext.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace kdv {

namespace {

const char* const HelpContextProperty = "kdvHelpContext";

QToolButton* NavButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& text, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setIcon(parent->style()->standardIcon(icon));
  b->setText(text);
  b->setToolTip(tip);
  b->setAccessibleName(text);
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Kelvo Data Vivudo Help"));
  setAccessibleName(windowTitle());
  resize(860, 600);

  // Back and Forward start disabled below and afterwards follow the browser's history signals.
  FBack = NavButton(this, QStyle::SP_ArrowBack, QStringLiteral("Back"), QStringLiteral("Back (Alt+Left)"));
  FForward = NavButton(this, QStyle::SP_ArrowForward, QStringLiteral("Forward"), QStringLiteral("Forward (Alt+Right)"));
  FHome = NavButton(this, QStyle::SP_DirHomeIcon, QStringLiteral("Contents"), QStringLiteral("Contents (Alt+Home)"));
  FSearch = new QLineEdit(this);
  FSearch->setObjectName(QStringLiteral("HelpSearch"));
  FSearch->setPlaceholderText(QStringLiteral("Find in the help"));
  FSearch->setAccessibleName(QStringLiteral("Find in the help"));
  FSearch->setClearButtonEnabled(true);
  auto* searchLabel = new QLabel(QStringLiteral("&Find:"), this);
  searchLabel->setBuddy(FSearch);
  auto* prev = NavButton(this, QStyle::SP_ArrowUp, QStringLiteral("Previous"), QStringLiteral("Find previous (Shift+F3)"));
  auto* next = NavButton(this, QStyle::SP_ArrowDown, QStringLiteral("Next"), QStringLiteral("Find next (F3)"));
  FSearchStatus = new QLabel(this);
  FSearchStatus->setMinimumWidth(90);

  auto* bar = new QHBoxLayout;
  bar->addWidget(FBack);
  bar->addWidget(FForward);
  bar->addWidget(FHome);
  bar->addStretch(1);
  bar->addWidget(searchLabel);
  bar->addWidget(FSearch, 2);
  bar->addWidget(prev);
  bar->addWidget(next);
  bar->addWidget(FSearchStatus);

  FContents = new QListWidget(this);
  FContents->setObjectName(QStringLiteral("HelpContents"));
  FContents->setAccessibleName(QStringLiteral("Contents"));
  // Each item shows the page title and keeps the file name under Qt::UserRole, which SourceChanged
  // and the list handlers compare with CurrentPage.
  for (const QString& page : HelpPages()) {
    auto* item = new QListWidgetItem(HelpPageTitle(page), FContents);
    item->setData(Qt::UserRole, page);
  }
  FBrowser = new QTextBrowser(this);
  FBrowser->setObjectName(QStringLiteral("HelpPage"));
  FBrowser->setAccessibleName(QStringLiteral("Help page"));
  FBrowser->setOpenLinks(true);
  FBrowser->setOpenExternalLinks(false);
  QFile css(QStringLiteral(":/help/help.css"));
  // Without the stylesheet resource the pages keep the browser's default look.
  if (css.open(QIODevice::ReadOnly)) FBrowser->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
  auto* split = new QSplitter(this);
  split->addWidget(FContents);
  split->addWidget(FBrowser);
  split->setStretchFactor(1, 1);
  split->setSizes({210, 650});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(split, 1);

  connect(FBack, &QToolButton::clicked, FBrowser, &QTextBrowser::backward);
  connect(FForward, &QToolButton::clicked, FBrowser, &QTextBrowser::forward);
  connect(FHome, &QToolButton::clicked, this, &HelpWindow::ShowContents);
  connect(FBrowser, &QTextBrowser::backwardAvailable, FBack, &QWidget::setEnabled);
  connect(FBrowser, &QTextBrowser::forwardAvailable, FForward, &QWidget::setEnabled);
  connect(FBrowser, &QTextBrowser::sourceChanged, this, &HelpWindow::SourceChanged);
  connect(FContents, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { Open(HelpUrl({item->data(Qt::UserRole).toString(), {}})); });
  connect(FContents, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    // The CurrentPage check stops re-selecting the shown page from opening it again; SourceChanged
    // blocks this list's signals while it moves the selection, so a page change never loops back
    // here.
    if (item && item->data(Qt::UserRole).toString() != CurrentPage())
      Open(HelpUrl({item->data(Qt::UserRole).toString(), {}}));
  });
  connect(FSearch, &QLineEdit::returnPressed, this, [this] {
    // Enter searches forward, Shift+Enter backward.
    Find(FSearch->text(), QApplication::keyboardModifiers() & Qt::ShiftModifier);
  });
  connect(next, &QToolButton::clicked, this, [this] { Find(FSearch->text(), false); });
  connect(prev, &QToolButton::clicked, this, [this] { Find(FSearch->text(), true); });
  // Editing the text clears a stale "Not found".
  connect(FSearch, &QLineEdit::textChanged, FSearchStatus, &QLabel::clear);

  auto shortcut = [this](const QKeySequence& k, auto fn) {
    auto* s = new QShortcut(k, this);
    // The keys work anywhere inside this window and nowhere else in the program.
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, fn);
  };
  shortcut(QKeySequence::Find, [this] {
    FSearch->setFocus(Qt::ShortcutFocusReason);
    FSearch->selectAll();
  });
  shortcut(QKeySequence::FindNext, [this] { Find(FSearch->text(), false); });
  shortcut(QKeySequence::FindPrevious, [this] { Find(FSearch->text(), true); });
  shortcut(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { FBrowser->backward(); });
  shortcut(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { FBrowser->forward(); });
  shortcut(QKeySequence(Qt::ALT | Qt::Key_Home), [this] { ShowContents(); });
  shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });

  FBack->setEnabled(false);
  FForward->setEnabled(false);
  setTabOrder(FContents, FBrowser);
  // Opening the contents here gives the browser a source from the start, so CurrentPage has a page
  // to compare with.
  ShowContents();
}

void HelpWindow::Open(const QUrl& url) {
  // The same page with another anchor only scrolls there.
  FBrowser->setSource(url);
}

void HelpWindow::ShowContents() { Open(HelpUrl({QString::fromLatin1(HelpContentsPage), {}})); }

// An unknown context gives an empty page, and HelpUrl sends that to the contents.
void HelpWindow::ShowContext(int context) { Open(HelpUrl(HelpTopicForContext(context))); }

void HelpWindow::ShowTopic(const QString& topic) { Open(HelpUrl(ParseHelpTopic(topic))); }

QString HelpWindow::CurrentPage() const { return FBrowser->source().fileName(); }

QString HelpWindow::CurrentAnchor() const { return FBrowser->source().fragment(); }

void HelpWindow::SourceChanged(const QUrl& url) {
  // fileName drops the path and the anchor: "qrc:/help/KeyTerms.htm#b_AMAD" gives "KeyTerms.htm".
  const QString page = url.fileName();
  setWindowTitle(HelpPageTitle(page) + QStringLiteral(" - Kelvo Data Vivudo Help"));
  // Blocked so setCurrentRow does not fire currentItemChanged and reopen the page; a page not in
  // the list clears the selection.
  const QSignalBlocker block(FContents);
  for (int i = 0; i < FContents->count(); ++i)
    if (FContents->item(i)->data(Qt::UserRole).toString() == page) {
      FContents->setCurrentRow(i);
      return;
    }
  FContents->setCurrentRow(-1);
}

bool HelpWindow::FindInPage(const QString& text, bool backward, bool fromEdge) {
  // When a page is newly opened, the cursor goes to its start (or end when searching backward) so
  // the whole page is searched.
  if (fromEdge) {
    QTextCursor c(FBrowser->document());
    c.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    FBrowser->setTextCursor(c);
  }
  return FBrowser->find(text, backward ? QTextDocument::FindBackward : QTextDocument::FindFlags());
}

bool HelpWindow::Find(const QString& text, bool backward) {
  FSearchStatus->clear();
  // Blank or all-space text never searches and leaves the status empty.
  if (text.trimmed().isEmpty()) return false;
  if (FindInPage(text, backward, false)) return true;
  // On through the other pages, round to this one again.
  const QStringList pages = HelpPages();
  // When the shown page is not in the list, here is -1 and the walk starts as if from index 0.
  const int here = pages.indexOf(CurrentPage());
  const int n = static_cast<int>(pages.size());
  for (int step = 1; step <= n; ++step) {
    // Example with n = 15, here = 3, backward: step 1 gives (3 + (-1) + 15) % 15 = 2; step 15
    // gives (3 + 0 + 15) % 15 = 3, so the last round searches the current page again from its
    // edge, finding matches before the cursor. With no pages the loop never runs, so there is no
    // division by zero.
    const int i = ((here < 0 ? 0 : here) + (backward ? -step : step) % n + n) % n;
    QFile f(QStringLiteral(":/help/") + pages[i]);
    if (!f.open(QIODevice::ReadOnly)) continue;
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    // Each page is checked off-screen first, so the browser only switches to a page that holds the
    // text; both finds use no case flag, so neither matches case.
    if (doc.find(text).isNull()) continue;
    if (pages[i] != CurrentPage()) Open(HelpUrl({pages[i], {}}));
    if (FindInPage(text, backward, true)) return true;
  }
  // Reached only after every page, the current one included, has failed.
  FSearchStatus->setText(QStringLiteral("Not found"));
  return false;
}

// ---------------------------------------------------------------- program-wide

HelpWindow* SharedHelpWindow() {
  // QPointer turns null once the window is deleted, so the next call builds a fresh one; deleting
  // a null pointer does nothing, so a post routine left over from an earlier window is harmless.
  static QPointer<HelpWindow> window;
  if (!window) {
    window = new HelpWindow;
    // Gone before the application object, like every other window.
    qAddPostRoutine([] { delete window.data(); });
  }
  return window;
}

namespace {
HelpWindow* Present(HelpWindow* w) {
  w->show();
  // raise and activateWindow bring an already open window in front of the caller.
  w->raise();
  w->activateWindow();
  return w;
}
}  // namespace

HelpWindow* ShowHelpContents() {
  HelpWindow* w = SharedHelpWindow();
  w->ShowContents();
  return Present(w);
}

HelpWindow* ShowHelpContext(int context) {
  HelpWindow* w = SharedHelpWindow();
  w->ShowContext(context);
  return Present(w);
}

HelpWindow* ShowHelpTopic(const QString& topic) {
  HelpWindow* w = SharedHelpWindow();
  w->ShowTopic(topic);
  return Present(w);
}

void SetHelpContext(QWidget* w, int context) {
  // Context 0 stores an invalid QVariant, which removes the dynamic property; its toInt then reads
  // 0, so the lookup passes on to the parent.
  if (w) w->setProperty(HelpContextProperty, context ? QVariant(context) : QVariant());
}

int HelpContextFor(const QWidget* w) {
  // Walks from the widget up through its parents; the first nonzero context wins, and a null
  // widget gives 0.
  for (; w; w = w->parentWidget()) {
    const int c = w->property(HelpContextProperty).toInt();
    if (c) return c;
  }
  return 0;
}

HelpWindow* ShowHelpFor(QWidget* w) {
  // With no focus widget either, the lookup gets null and returns 0, so the contents open.
  if (!w) w = QApplication::focusWidget();
  const int c = HelpContextFor(w);
  return c ? ShowHelpContext(c) : ShowHelpContents();
}

void InstallHelpKey(QWidget* window) {
  auto* s = new QShortcut(QKeySequence::HelpContents, window);
  s->setContext(Qt::WindowShortcut);
  QObject::connect(s, &QShortcut::activated, window, [window] {
    QWidget* focus = QApplication::focusWidget();
    // Focus in another window is ignored in favour of this window's own context.
    ShowHelpFor(focus && window->isAncestorOf(focus) ? focus : window);
  });
}

}  // namespace kdv
