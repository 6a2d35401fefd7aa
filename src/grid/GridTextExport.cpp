/*
 * Turns a GridStore's cells into tab-separated text. GridToStr picks the columns and rows to take,
 * lets the export options and the OnGetConvertToStrBoolOptions event set boolean words per column,
 * and joins the cell texts with tabs and CR LF. CopyText wraps that text in head and foot lines.
 * SaveToFile writes it, optionally after a file's existing content, through a whole-file read and
 * write that throw on failure. Each call reads the store afresh and keeps no state of its own.
 */
#include "grid/GridTextExport.h"

#include "grid/GridStore.h"
#include "settings/Exceptions.h"
#include "settings/WholeFile.h"

#include <QFile>
#include <QFileInfo>

namespace kdv {

QString GridTextExport::GridToStr(bool VisibleOnly, bool Transpose, const std::vector<int>& excluded,
                               const RowFilter& rowFilter, const RowFilter& colFilter) const {
  const TextExportOptions& options = FGrid.ConvertToStrOptions();
  const GridStoreEvents& events = FGrid.Events();
  const int cols = FGrid.ColCount(), rows = FGrid.RowCount();
  // With this option, rows (columns when transposed) are joined by a tab instead of each ending in
  // CR LF, so the whole export is one line.
  const bool tabs = options.UseTabInsteadOf_CR_LF;
  // Per-column boolean words.
  std::vector<TextExportBoolOptions> boolOpts(cols);
  // Only boolean and radio columns below upTo get words; all other columns keep UseSubstStr false
  // and export their plain text. The event may change the words a column gets.
  auto buildBoolOpts = [&](int upTo) {
    for (int c = 0; c < upTo; ++c) {
      const CellValueType t = FGrid.ColValueType(c);
      TextExportBoolOptions& o = boolOpts[c];
      if (t == vtBoolean) {
        o = {options.UseSubstStrForBoolean, options.SubstStrForFalseBoolean, options.SubstStrForTrueBoolean,
             options.DelimBetweenBooleanSubstAndCell};
      } else if (t == vtRBBoolean) {
        o = {options.UseSubstStrForRBBoolean, options.SubstStrForFalseRBBoolean,
             options.SubstStrForTrueRBBoolean, options.DelimBetweenRBBooleanSubstAndCell};
      } else {
        continue;
      }
      if (events.OnGetConvertToStrBoolOptions) events.OnGetConvertToStrBoolOptions(c, o);
    }
  };
  auto field = [&](int c, int r) {
    const QString text = FGrid.Cell(c, r);
    // Fixed cells are titles, so they never take a word.
    if (FGrid.IsFixed(c, r) || !boolOpts[c].UseSubstStr) return text;
    const TextExportBoolOptions& o = boolOpts[c];
    bool v = false;
    // If neither typed read succeeds, v stays false and the false word is used.
    if (!FGrid.GetBoolean(c, r, v)) FGrid.GetRBBoolean(c, r, v);
    QString s = v ? o.SubstStrForTrue : o.SubstStrForFalse;
    // The delimiter goes in only between two non-empty parts: with true word "Yes", delimiter ": "
    // and cell text "x", a true cell gives "Yes: x"; with empty text it gives just "Yes".
    if (!s.isEmpty() && !text.isEmpty()) s += o.DelimBetweenSubstAndCell;
    return s + text;
  };

  QString out;
  if (!Transpose) {
    std::vector<bool> taken(cols);
    for (int c = 0; c < cols; ++c) taken[c] = !VisibleOnly || FGrid.ColWidth(c) > 0;
    for (int c : excluded)
      if (c >= 0 && c < cols) taken[c] = false;
    // L is one past the last taken column, so no tab follows that column. With 4 columns,
    // VisibleOnly and column 3 hidden, L is 3 and a row reads a TAB b TAB c. An untaken column
    // below L adds neither text nor tab.
    int L = 0;
    for (int c = 0; c < cols; ++c)
      if (taken[c]) L = c + 1;
    if (L == 0) return QString();
    buildBoolOpts(L);
    for (int r = 0; r < rows; ++r) {
      if (VisibleOnly && FGrid.RowHeight(r) <= 0) continue;
      // A given filter replaces the event, and neither one is asked about rows already dropped as
      // hidden.
      if (rowFilter) {
        if (!rowFilter(r)) continue;
      } else if (events.OnConvertRowToStr) {
        bool include = true;
        events.OnConvertRowToStr(r, include);
        if (!include) continue;
      }
      // In tab mode the separator goes before every row but the first, since no row ends with one.
      if (tabs && !out.isEmpty()) out += QLatin1Char('\t');
      for (int c = 0; c < L; ++c) {
        if (!taken[c]) continue;
        out += field(c, r);
        if (c != L - 1) out += QLatin1Char('\t');
      }
      if (!tabs) out += QStringLiteral("\r\n");
    }
  } else {
    // When transposed, each output line is a column, rows are taken by visibility alone, and L
    // again keeps a tab from following the last taken row.
    std::vector<bool> taken(rows);
    int L = 0;
    for (int r = 0; r < rows; ++r) {
      taken[r] = !VisibleOnly || FGrid.RowHeight(r) > 0;
      if (taken[r]) L = r + 1;
    }
    if (L == 0) return QString();
    buildBoolOpts(cols);
    for (int c = 0; c < cols; ++c) {
      if (VisibleOnly && FGrid.ColWidth(c) < 1) continue;
      if (colFilter) {
        if (!colFilter(c)) continue;
      } else if (events.OnConvertColToStr) {
        bool include = true;
        events.OnConvertColToStr(c, include);
        if (!include) continue;
      }
      if (tabs && !out.isEmpty()) out += QLatin1Char('\t');
      for (int r = 0; r < L; ++r) {
        if (!taken[r]) continue;
        out += field(c, r);
        if (r != L - 1) out += QLatin1Char('\t');
      }
      if (!tabs) out += QStringLiteral("\r\n");
    }
  }
  return out;
}

QString GridTextExport::CopyText(const QString& head, const QString& foot, bool VisibleOnly, bool Transpose,
                              const std::vector<int>& excluded, const RowFilter& rowFilter) const {
  QString text = GridToStr(VisibleOnly, Transpose, excluded, rowFilter);
  // The grid text ends in CR LF unless tab mode is on, so a foot normally follows an empty line.
  if (!head.isEmpty()) text = head + QStringLiteral("\r\n") + text;
  if (!foot.isEmpty()) text += QStringLiteral("\r\n") + foot;
  return text;
}

void GridTextExport::SaveToFile(const QString& fileName, const QString& caption, bool appendIfExists,
                             bool VisibleOnly, bool Transpose, const std::vector<int>& excluded) const {
  const QString text = GridToStr(VisibleOnly, Transpose, excluded);
  // Appending rewrites the whole file too: a failed save never leaves it half-written.
  QByteArray bytes;
  // The old content is read in full, up to MaxTextFormFileSize, and followed by CR LF before the
  // caption and the new text.
  if (appendIfExists && QFileInfo::exists(fileName)) {
    const WholeFile old = ReadWholeFile(fileName, MaxTextFormFileSize);
    if (!old.ok()) throw Exception(old.error);
    bytes = old.bytes + "\r\n";
  }
  if (!caption.isEmpty()) bytes += (caption + QStringLiteral("\r\n")).toUtf8();
  bytes += text.toUtf8();
  QString error;
  if (!WriteWholeFile(fileName, bytes, error)) throw Exception(error);
}

}  // namespace kdv
