// The advanced filter dialog and its lines popup driven by keys and clicks,
// offscreen.
#include "nuclidepick/widgets/AdvancedFilterDialog.h"
#include "support/FilterDialogs.h"

namespace kdv {

namespace {

class AdvDialog : public FilterDialogs {
 protected:
  // Builds a fresh dialog on the panel's own advanced filter, so every control edit lands in the
  // same AdvancedFilter that F() reads back; processEvents lets the show and its first refresh
  // finish before any input.
  void Open() {
    Form = std::make_unique<AdvancedFilterDialog>();
    Form->SetAdvancedFilter(Panel->Filter().Advanced(), Panel.get());
    Form->show();
    QApplication::processEvents();
  }
  AdvancedFilter& F() { return Panel->Filter().Advanced(); }
  // Each test gets a new NuclidePanel, so filter state never carries over between tests.
  void SetUp() override {
    FilterDialogs::SetUp();
    Panel = std::make_unique<NuclidePanel>();
  }
  // The dialog is destroyed before the panel it was given, because it still holds a pointer to
  // that panel until it is gone.
  void TearDown() override {
    Form.reset();
    Panel.reset();
  }
  std::unique_ptr<NuclidePanel> Panel;
  std::unique_ptr<AdvancedFilterDialog> Form;
};

// The cases run in order against one dialog and build on each other: "include SF under And" relies
// on the earlier "And" case, and "only IT" relies on decay already being enabled.
TEST_F(AdvDialog, EachControlReachesItsProperty) {
  Open();
  AdvancedFilterDialog& f = *Form;
  struct Case {
    const char* name;
    int page;
    std::function<void()> input;
    std::function<bool()> reached;
  } cases[] = {
      {"Enabled", 0, [&] { Click(f.cbFilterEnabled); }, [&] { return F().Enabled(); }},
      {"mass Min enabled", 0, [&] { Click(f.cbMinAMass); }, [&] { return F().AMass().MinEnabled(); }},
      {"mass Max enabled", 0, [&] { Click(f.cbMaxAMass); }, [&] { return F().AMass().MaxEnabled(); }},
      {"mass Min", 0, [&] { TypeAtEnd(f.seMinAMass, Qt::Key_0); }, [&] { return F().AMass().MinValue() == 30; }},
      {"mass Max", 0, [&] { TypeAtEnd(f.seMaxAMass, Qt::Key_Backspace); },
       [&] { return F().AMass().MaxValue() == 25; }},
      {"ancestors Enabled", 1, [&] { Click(f.cbAncEnabled); }, [&] { return F().Ancestors().Enabled(); }},
      {"ancestors 2", 1,
       [&] {
         // Focus, then current row, then Space toggles that row's check; the same pattern drives
         // every check list below.
         f.clbAnc->setFocus();
         f.clbAnc->setCurrentRow(2);
         // Row 2 toggled must clear bit 4 (1 << 2) of CountSet, so that row starts checked.
         QTest::keyClick(f.clbAnc, Qt::Key_Space);
       },
       [&] { return !(F().Ancestors().CountSet() & 4); }},
      {"daughters Enabled", 1, [&] { Click(f.cbDghtEnabled); }, [&] { return F().Daughters().Enabled(); }},
      {"daughters 0", 1,
       [&] {
         f.clbDght->setFocus();
         f.clbDght->setCurrentRow(0);
         // Row 0 toggled leaves 0x1E, that is bits 1 to 4 only, so bit 0 is the one cleared.
         QTest::keyClick(f.clbDght, Qt::Key_Space);
       },
       [&] { return F().Daughters().CountSet() == 0x1E; }},
      {"decay Enabled", 2, [&] { Click(f.cbDecayEnabled); }, [&] { return F().Decay().Enabled(); }},
      {"only IT", 2,
       [&] {
         f.clbOnly->setFocus();
         f.clbOnly->setCurrentRow(3);
         QTest::keyClick(f.clbOnly, Qt::Key_Space);
       },
       [&] { return !(F().Decay().OrSet() & (1u << 8)); }},
      {"And", 2, [&] { Click(f.rbAnd); }, [&] { return F().Decay().Operation() == foAnd; }},
      {"include SF under And", 2,
       [&] {
         f.clbInclude->setFocus();
         f.clbInclude->setCurrentRow(4);
         QTest::keyClick(f.clbInclude, Qt::Key_Space);
       },
       [&] { return F().Decay().AndSet() == (1u << 4); }},
      {"half-life Min enabled", 3, [&] { Click(f.cbMinHL); }, [&] { return F().HalfLifeTime().MinEnabled(); }},
      {"half-life Max enabled", 3, [&] { Click(f.cbMaxHL); }, [&] { return F().HalfLifeTime().MaxEnabled(); }},
      {"half-life Max", 3, [&] { TypeInto(f.feMaxHL, "30"); }, [&] { return F().HalfLifeTime().MaxValue() == 30; }},
      {"spectrum Enabled", 4, [&] { Click(f.cbSpectrumEnabled); }, [&] { return F().Spectrum().Enabled(); }},
      {"spectrum check row 11", 4,
       [&] {
         f.sgExtSpectrum->setFocus();
         // Column 1 is the check column here; the expected Options show that row 11 is the row for
         // soGammaEnergy.
         f.sgExtSpectrum->FocusCell(1, 11, true);
         QTest::keyClick(f.sgExtSpectrum, Qt::Key_Space);
       },
       [&] { return F().Spectrum().Options() == (1u << soGammaEnergy); }},
  };
  for (const Case& c : cases) {
    // The page is switched before each input so the case's control is on the shown page when keys
    // and clicks reach it.
    f.pcFilter->setCurrentIndex(c.page);
    QApplication::processEvents();
    c.input();
    // The case name in the message tells which of the many cases failed.
    EXPECT_TRUE(c.reached()) << c.name;
  }
  EXPECT_FALSE(f.clbOnly->isVisible());  // "And" hides the only list
}

TEST_F(AdvDialog, SpectrumCellsWriteTheirBounds) {
  Open();
  AdvancedFilterDialog& f = *Form;
  f.pcFilter->setCurrentIndex(AdvancedFilterDialog::pgSpectrum);
  QApplication::processEvents();
  struct Case {
    int col, row;
    const char* text;
    std::function<float()> bound;
    float want;
  } cases[] = {
      {2, soAlphaFrac, "50", [&] { return F().Spectrum().Min(soAlphaFrac); }, 0.5f},
      {3, soGammaEnergy, "0.7", [&] { return F().Spectrum().Max(soGammaEnergy); }, 0.7f},
      {2, soGammaEnergy, "0.6", [&] { return F().Spectrum().Min(soGammaEnergy); }, 0.6f},
  };
  FloatData d;
  // Asks the grid's float-data event directly: the beta fraction column takes percent values up to
  // 100.
  f.sgExtSpectrum->Events().OnGetFloatData(2, soBetaFrac, d);
  EXPECT_EQ(d.MaxValue, 100);
  // Fractions are typed as percents, so "50" in the Min column of soAlphaFrac is stored as 0.5,
  // while energies are stored as typed.
  for (const Case& c : cases) {
    f.sgExtSpectrum->setFocus();
    f.sgExtSpectrum->FocusCell(c.col, c.row, true);
    // F2 opens the cell's in-place editor; Return commits it, which writes the bound.
    QTest::keyClick(f.sgExtSpectrum, Qt::Key_F2);
    QWidget* ed = f.sgExtSpectrum->Editor();
    ASSERT_NE(ed, nullptr) << c.text;
    TypeInto(ed, c.text);
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_FLOAT_EQ(c.bound(), c.want) << c.text;
  }
}

TEST_F(AdvDialog, HalfLifeValueUnitsAndLambdaStayConsistent) {
  Open();
  AdvancedFilterDialog& f = *Form;
  f.pcFilter->setCurrentIndex(AdvancedFilterDialog::pgHalfLife);
  auto& hl = F().HalfLifeTime();
  f.cbMinHLUnits->setCurrentIndex(tuDay);
  // With λ = ln 2 / T and T = 1 day, λ is ln 2 ≈ 0.6931 per day.
  TypeInto(f.feMinHL, "1");
  EXPECT_EQ(hl.MinUnits(), tuDay);
  EXPECT_NEAR(hl.MinLambda(), std::log(2.0), 1e-5);
  EXPECT_NEAR(f.feMinL->Value(), std::log(2.0), 1e-3);
  // Choosing "h": the same half-life shown as 24 h, λ unchanged.
  f.cbMinHLUnits->setFocus();
  // One step down from day in the unit list is hour, so the shown value becomes 1 × 24 = 24 while
  // λ, kept per day, does not move.
  QTest::keyClick(f.cbMinHLUnits, Qt::Key_Down);
  EXPECT_EQ(hl.MinUnits(), tuHour);
  EXPECT_NEAR(f.feMinHL->Value(), 24, 1e-3);
  EXPECT_NEAR(f.feMinL->Value(), std::log(2.0), 1e-3);
  // λ = 0.001 per day: about 1.898 years.
  TypeInto(f.feMinL, "0.001");
  EXPECT_NEAR(hl.MinLambda(), 0.001, 1e-7);
  EXPECT_EQ(f.cbMinHLUnits->currentIndex(), tuYear);
  EXPECT_NEAR(f.feMinHL->Value(), 1.898, 2e-3);
  EXPECT_NEAR(f.feMinL->Value(), 0.001, 1e-6);  // no feedback rewrote the λ being typed
}

TEST_F(AdvDialog, HandsEveryChangeOnAndGivesTheHandlerBack) {
  int calls = 0;
  // The dialog chains into this handler: the first refresh on opening counts once, then each edit
  // calls it again.
  Panel->OnFilterChanged = [&] { ++calls; };
  Open();
  EXPECT_EQ(calls, 1);  // the first refresh
  Click(Form->cbFilterEnabled);
  Form->pcFilter->setCurrentIndex(AdvancedFilterDialog::pgAMass);
  Click(Form->cbMinAMass);
  TypeAtEnd(Form->seMinAMass, Qt::Key_0);
  EXPECT_GT(calls, 1);
  // After the edits, the result list and its count label both match the panel's own count.
  EXPECT_EQ(Form->lbRNX->count(), Panel->RNXCount());
  EXPECT_EQ(Form->lRNXCount->text(), FilterCountText(l_English, ckRadionuclides, Panel->RNXCount()));
  // Destroying the dialog must hand the original handler back: calling it afterwards still reaches
  // the counter exactly once.
  Form.reset();
  const int before = calls;
  ASSERT_TRUE(Panel->OnFilterChanged);
  Panel->OnFilterChanged();
  EXPECT_EQ(calls, before + 1);
}

TEST_F(AdvDialog, CountTextsFollowThePanelLanguage) {
  Panel->SetLanguage(l_Russian);
  Open();
  // With no filter applied yet, the count equals the full index size; the label is built in the
  // panel's language at opening.
  EXPECT_EQ(Form->lRNXCount->text(), QString::fromUtf8("Выбрано радионуклидов - %1").arg(FilterIndex.size()));
  Panel->SetLanguage(l_Ukrainian);
  // A language change on the panel shows only after RefreshResults.
  Form->RefreshResults();
  EXPECT_EQ(Form->lElCount->text(), QString::fromUtf8("Вибрано елементiв - %1").arg(Panel->ElCount()));
  // The unit combo keeps seven entries in any language.
  EXPECT_EQ(Form->cbMinHLUnits->count(), 7);
}

TEST_F(AdvDialog, WidthComesBackWithTheSpectrumPageAndAcrossOpenings) {
  Open();
  AdvancedFilterDialog& f = *Form;
  // The designed width, or the screen's when that is smaller.
  auto fit = [](const QWidget& w, int width) {
    // Subtracting the frame's extra width from the screen's available width gives the largest
    // client width that still fits on screen.
    return std::min(width, w.screen()->availableGeometry().width() - (w.frameGeometry().width() - w.width()));
  };
  f.pcFilter->setCurrentIndex(AdvancedFilterDialog::pgAMass);
  // The more/less button exists only on the spectrum page.
  EXPECT_FALSE(f.bbMoreLess->isVisible());
  f.pcFilter->setCurrentIndex(AdvancedFilterDialog::pgSpectrum);
  ASSERT_TRUE(f.bbMoreLess->isVisible());
  Click(f.bbMoreLess);
  EXPECT_EQ(f.width(), fit(f, f.CurrentWideWidth()));
  EXPECT_TRUE(f.gbSpectrumLines->isVisible());
  f.pcFilter->setCurrentIndex(AdvancedFilterDialog::pgHalfLife);
  // Leaving the spectrum page shrinks the dialog but keeps the wide flag, so coming back restores
  // the wide width.
  EXPECT_EQ(f.width(), fit(f, f.CurrentNarrowWidth()));
  EXPECT_TRUE(f.IsMoreWidth());
  f.pcFilter->setCurrentIndex(AdvancedFilterDialog::pgSpectrum);
  EXPECT_EQ(f.width(), fit(f, f.CurrentWideWidth()));
  Form.reset();

  // Through the panel's menu hook: closed wide on the spectrum page, reopened so.
  int seen = 0;
  // The hook is stored globally and may be called after this frame ends, so fit is copied in; seen
  // is only read while the test runs.
  AdvFilterDialogShownHook() = [&, fit](AdvancedFilterDialog& d) {
    ++seen;
    if (seen == 1) {
      d.pcFilter->setCurrentIndex(AdvancedFilterDialog::pgSpectrum);
      Click(d.bbMoreLess);
    } else {
      EXPECT_EQ(d.pcFilter->currentIndex(), AdvancedFilterDialog::pgSpectrum);
      EXPECT_EQ(d.width(), fit(d, d.CurrentWideWidth()));
    }
    d.close();
  };
  Panel->ExecAdvFilterDialog();
  // Closing the first opening stores the last page and the wide flag on the filter, and the second
  // opening reads them back.
  EXPECT_EQ(F().FFormLastPage, AdvancedFilterDialog::pgSpectrum);
  EXPECT_TRUE(F().FFormIsMoreWidth);
  Panel->ExecAdvFilterDialog();
  EXPECT_EQ(seen, 2);
}

TEST_F(AdvDialog, LinesSelectionOKNeedsACheckInEachList) {
  Open();
  int rounds = 0;
  // Replaces running the lines popup modally; the returned bool tells the dialog whether the
  // selection was accepted.
  Form->ExecLinesForm = [&](FilteredLinesDialog& s) {
    ++rounds;
    s.show();
    // Both lists hold five kinds, and the first gamma kind is "Gamma rays".
    EXPECT_EQ(s.clbBeta->Count(), 5);
    EXPECT_EQ(s.clbGamma->Count(), 5);
    EXPECT_EQ(s.clbGamma->item(0)->text(), "Gamma rays");
    s.clbBeta->setFocus();
    for (int i = 0; i < 5; ++i) {
      s.clbBeta->setCurrentRow(i);
      QTest::keyClick(s.clbBeta, Qt::Key_Space);
    }
    s.clbGamma->setFocus();
    for (int i = 1; i < 5; ++i) {  // keeps "Gamma rays" only
      s.clbGamma->setCurrentRow(i);
      QTest::keyClick(s.clbGamma, Qt::Key_Space);
    }
    // The first OK leaves the popup open with result Rejected and the beta list all checked; the
    // second OK, with both lists holding a check, is accepted.
    Click(s.bbOK);
    EXPECT_EQ(s.result(), QDialog::Rejected);  // refused: the empty list became full
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(s.clbBeta->GetChecked(i));
    EXPECT_FALSE(s.clbGamma->GetChecked(1));
    Click(s.bbOK);
    return s.result() == QDialog::Accepted;
  };
  // A right-click on the kind of lines opens it.
  QContextMenuEvent e(QContextMenuEvent::Mouse, {2, 2}, Form->rgSpectrumFilter->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(Form->rgSpectrumFilter, &e);
  EXPECT_EQ(rounds, 1);
  // The accepted popup leaves the full beta set and a gamma set of only bit 1.
  EXPECT_EQ(Form->BetaRadiationSet(), RNXBetaRadiationSet);
  EXPECT_EQ(Form->GammaRadiationSet(), 1u << 1);
}

TEST_F(AdvDialog, AccessibleNamesOnEveryFocusableControl) {
  Open();
  for (QWidget* w : Form->findChildren<QWidget*>()) {
    // Tab bars, tab widgets, disabled controls and widgets living in other windows are skipped;
    // every other focusable child must expose a non-empty accessible name.
    if (w->focusPolicy() == Qt::NoFocus || qobject_cast<QTabBar*>(w) || qobject_cast<QTabWidget*>(w) ||
        !w->isEnabled() || w->window() != Form.get())
      continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->metaObject()->className();
  }
  EXPECT_EQ(Form->cbMinAMass->accessibleName(), "Mass number, Min enabled");
  // Header cells of the spectrum grid are read through Cells, column 0, one row per option.
  EXPECT_EQ(Form->sgExtSpectrum->Cells(0, soGammaYield), QString::fromUtf8("Δγ,i"));
}

// ---- with the built-in index

class AdvDialogBuiltIn : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the built-in index there is no data to count, so every test in this fixture is
    // skipped.
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "no built-in index";
    NuclideIndex::StartUp();
    Panel = std::make_unique<NuclidePanel>();
    Form = std::make_unique<AdvancedFilterDialog>();
    Form->SetAdvancedFilter(Panel->Filter().Advanced(), Panel.get());
    Form->pcFilter->setCurrentIndex(AdvancedFilterDialog::pgSpectrum);
    Form->SetIsMoreWidth(true);
    Form->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    Form.reset();
    Panel.reset();
  }
  AdvancedFilter& F() { return Panel->Filter().Advanced(); }
  // Declared before Panel and Form, so it is built before them and destroyed after them.
  GlobalsGuard FGlobals;
  std::unique_ptr<NuclidePanel> Panel;
  std::unique_ptr<AdvancedFilterDialog> Form;
};

TEST_F(AdvDialogBuiltIn, AlphaAndSFUnderAnd) {
  F().SetEnabled(true);
  F().Decay().SetEnabled(true);
  F().Decay().SetOperation(foAnd);
  // Bits 0 and 4 under And keep only nuclides having both decay modes; the built-in index yields
  // 28.
  F().Decay().SetAndSet((1u << 0) | (1u << 4));
  EXPECT_EQ(Form->lbRNX->count(), 28);
  EXPECT_EQ(Form->lRNXCount->text(), "28 radionuclides");
}

TEST_F(AdvDialogBuiltIn, LinesListSortsAndCopies) {
  Panel->Filter().SetRNXList(QStringList{"Cs-137", "I-131", "Co-60", "Na-22"});
  Panel->Filter().SetUseRNXFilter(true);
  auto& s = F().Spectrum();
  s.SetMax(soGammaEnergy, 1.4f);
  s.SetMin(soGammaEnergy, 0.6f);
  Form->SetLinesKind(lkGamma);
  // No spectrum option is checked yet, so no lines are listed; the table still has its header row
  // plus one empty row.
  EXPECT_EQ(Form->lSpectrumList->text(), "List is empty!");  // no gamma option yet
  EXPECT_EQ(Form->sgTotalSpectrum->RowCount(), 2);
  EXPECT_EQ(Form->sgTotalSpectrum->Cells(0, 1), "1");
  Form->sgExtSpectrum->setFocus();
  Form->sgExtSpectrum->FocusCell(1, soGammaEnergy, true);
  QTest::keyClick(Form->sgExtSpectrum, Qt::Key_Space);
  ASSERT_EQ(s.Options(), 1u << soGammaEnergy);
  const int n = int(Form->Lines().Lines.size());
  ASSERT_GT(n, 2);
  // One header row plus n line rows.
  EXPECT_EQ(Form->sgTotalSpectrum->RowCount(), n + 1);
  EXPECT_EQ(Form->lSpectrumList->text(), FilterCountText(l_English, ckSpectrumLines, n));
  // Scans column 1 from row 1, past the header, for the nuclide name; -1 means absent.
  auto rowOf = [&](const char* name) {
    for (int r = 1; r < Form->sgTotalSpectrum->RowCount(); ++r)
      if (Form->sgTotalSpectrum->Cells(1, r) == name) return r;
    return -1;
  };
  // Shortest half-life first: I-131 (8 d), Na-22 (2.6 y), Co-60 (5.3 y).
  Form->SetSortCol(lsHalfLife);
  ASSERT_GT(rowOf("Co-60"), 0);
  ASSERT_GT(rowOf("Na-22"), 0);
  EXPECT_LT(rowOf("I-131"), rowOf("Na-22"));
  EXPECT_LT(rowOf("Na-22"), rowOf("Co-60"));
  // Column 0 renumbers rows after each sort, so row 3 reads "3".
  EXPECT_EQ(Form->sgTotalSpectrum->Cells(0, 3), "3");
  Form->SetSortCol(lsEnergy);
  double prev = -1, e = 0;
  for (int r = 1; r < Form->sgTotalSpectrum->RowCount(); ++r) {
    // Column 3 holds energies; after the energy sort each must be no smaller than the row above.
    ASSERT_TRUE(Form->sgTotalSpectrum->Data().GetFloat(3, r, e));
    EXPECT_LE(prev, e);
    prev = e;
  }
  Form->SetSortCol(lsNatural);
  EXPECT_EQ(Form->Lines().Lines.front().Order, 0);
  QApplication::clipboard()->clear();
  Form->sgTotalSpectrum->CopyToClipboard(true, false);
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains("Co-60"));
  // Counts lines whether or not the copied text ends with a newline: n lines plus the header.
  EXPECT_EQ(copied.count('\n') + (copied.endsWith('\n') ? 0 : 1), n + 1);
}

TEST_F(AdvDialogBuiltIn, TooLongListStopsAtTheLimit) {
  auto& s = F().Spectrum();
  s.SetMax(soGammaEnergy, 10);
  s.SetOptions(1u << soGammaEnergy);
  Form->SetLinesKind(lkGamma);  // rebuilds the list
  // Only an index with enough gamma lines in the 0 to 10 range overflows, so the test skips
  // otherwise.
  if (!Form->Lines().TooLong) GTEST_SKIP() << "the index has no more than 9,999 gamma lines";
  EXPECT_EQ(Form->lSpectrumList->text(), "List is too long !");
  // The table stops at MaxSpectrumLines rows plus the header.
  EXPECT_EQ(Form->sgTotalSpectrum->RowCount(), MaxSpectrumLines + 1);
}

}  // namespace

}  // namespace kdv
