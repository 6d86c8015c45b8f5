#include "platform/Graphics.hpp"

namespace platform {

void Graphics::push(Command c) {
    _commands.push_back(std::move(c));
    ++_version;
}

void Graphics::clear() {
    if (_commands.empty()) return;
    _commands.clear();
    ++_version;
}

void Graphics::beginFill(std::uint32_t color, double alpha) { push(BeginFill{color & 0xFFFFFFu, alpha}); }

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix* matrix, bool repeat, bool smooth) {
    push(BeginBitmapFill{std::move(bitmap), matrix ? *matrix : Matrix(), repeat, smooth});
}

void Graphics::endFill() { push(EndFill{}); }

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha, bool pixelHinting,
                         LineScaleMode scaleMode) {
    push(LineStyle{thickness, color & 0xFFFFFFu, alpha, pixelHinting, scaleMode});
}

void Graphics::moveTo(double x, double y) { push(MoveTo{x, y}); }
void Graphics::lineTo(double x, double y) { push(LineTo{x, y}); }
void Graphics::curveTo(double cx, double cy, double ax, double ay) { push(CurveTo{cx, cy, ax, ay}); }
void Graphics::drawRect(double x, double y, double w, double h) { push(DrawRect{x, y, w, h}); }

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    push(DrawRoundRect{x, y, w, h, ew, eh < 0 ? ew : eh});
}

void Graphics::drawCircle(double x, double y, double r) { push(DrawEllipse{x - r, y - r, 2 * r, 2 * r}); }
void Graphics::drawEllipse(double x, double y, double w, double h) { push(DrawEllipse{x, y, w, h}); }

void Graphics::drawTiles(std::shared_ptr<Tilesheet> sheet, const double* data, int count, bool smooth, int flags) {
    if (!sheet || count <= 0 || !data) return;
    push(DrawTiles{std::move(sheet), std::vector<double>(data, data + count), smooth, flags, count});
}

} // namespace platform
