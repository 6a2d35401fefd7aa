// The etched (3-D) or plain frame both kinds of group box draw.
#pragma once

class QPainter;
class QRect;

namespace kdv {

void DrawGroupFrame(QPainter& p, const QRect& r, bool ctl3D);

}  // namespace kdv
