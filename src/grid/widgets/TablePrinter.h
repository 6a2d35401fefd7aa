// Paper copies of a table: a head (caption, units, data source, date), the
// columns fitted across the page, the rows broken across pages under their
// repeated titles, and page numbers.
#pragma once

class QPagedPaintDevice;

namespace kdv {

struct PrintableTable;

// Landscape when the table at its normal type size is wider than a portrait
// page of the device; call before painting starts.
void ChooseOrientation(const PrintableTable& table, QPagedPaintDevice& device);

// Paints the whole table; returns the number of pages, 0 when the device
// could not be painted on (a file that cannot be written, say).
int PrintTable(const PrintableTable& table, QPagedPaintDevice& device);

}  // namespace kdv
