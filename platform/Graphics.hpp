#pragma once
// The vector drawing surface of a sprite: a retained list of drawing
// commands (fills, line styles, paths, shapes and tile-sheet batches) in the
// order they were issued. A presenter draws the list every frame; drawInto()
// rasterises it in software into a bitmap.
//
// Fills are even-odd: every sub-path started by moveTo() or a shape call
// inside one fill takes part, and overlapping parts cancel. A fill is closed
// by endFill() or the next beginFill(); its outlines are drawn over it.
// Consecutive fills are composited one after the other, so overlapping
// translucent fills blend. Lines use the line style in force when each
// segment was added; a line style of NaN thickness (the default) draws none,
// 0 draws a hairline one pixel wide.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "platform/BitmapData.hpp"
#include "platform/BlendMode.hpp"
#include "platform/ColorTransform.hpp"
#include "platform/Matrix.hpp"
#include "platform/Rectangle.hpp"

namespace platform {

class Tilesheet;

enum class LineScaleMode { NORMAL, NONE, VERTICAL, HORIZONTAL };

class Graphics {
public:
    struct BeginFill { std::uint32_t color; double alpha; };
    struct BeginBitmapFill {
        std::shared_ptr<BitmapData> bitmap;
        Matrix matrix;
        bool repeat;
        bool smooth;
    };
    struct EndFill {};
    struct LineStyle {
        double thickness;
        std::uint32_t color;
        double alpha;
        bool pixelHinting;
        LineScaleMode scaleMode;
    };
    struct MoveTo { double x, y; };
    struct LineTo { double x, y; };
    struct CurveTo { double controlX, controlY, anchorX, anchorY; };
    struct DrawRect { double x, y, width, height; };
    struct DrawRoundRect { double x, y, width, height, ellipseWidth, ellipseHeight; };
    struct DrawEllipse { double x, y, width, height; };
    // One tile-sheet draw: the record values (a copy of the caller's buffer,
    // exactly `count` doubles), the smoothing flag and the flag word.
    struct DrawTiles {
        std::shared_ptr<Tilesheet> sheet;
        std::vector<double> data;
        bool smooth;
        int flags;
        int count;
    };
    using Command = std::variant<BeginFill, BeginBitmapFill, EndFill, LineStyle, MoveTo, LineTo, CurveTo,
                                 DrawRect, DrawRoundRect, DrawEllipse, DrawTiles>;

    void clear();
    void beginFill(std::uint32_t color = 0, double alpha = 1);
    // The matrix maps bitmap pixels to the drawing's coordinates.
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix* matrix = nullptr, bool repeat = true,
                         bool smooth = false);
    void endFill();
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), std::uint32_t color = 0,
                   double alpha = 1, bool pixelHinting = false, LineScaleMode scaleMode = LineScaleMode::NORMAL);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    // A negative ellipse height means "the same as the ellipse width".
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = -1);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    // Appends one tile-sheet batch; called by Tilesheet::drawTiles.
    void drawTiles(std::shared_ptr<Tilesheet> sheet, const double* data, int count, bool smooth, int flags);

    const std::vector<Command>& commands() const { return _commands; }
    bool empty() const { return _commands.empty(); }
    // Bumped by every change of the list, so a presenter can cache its work.
    std::uint64_t version() const { return _version; }

    // Rasterises the whole list into the target through the matrix (the
    // drawing's coordinates to the target's pixels). Tile batches are drawn
    // too, sampled by pixel centres. The clip rectangle is in target pixels.
    void drawInto(BitmapData& target, const Matrix& matrix = Matrix(), const ColorTransform* colorTransform = nullptr,
                  BlendMode blend = BlendMode::NORMAL, const Rectangle* clip = nullptr, bool smoothing = false) const;
    // The same for the commands [begin, end) of the list only.
    void drawRangeInto(std::size_t begin, std::size_t end, BitmapData& target, const Matrix& matrix,
                       const ColorTransform* colorTransform, BlendMode blend, const Rectangle* clip,
                       bool smoothing) const;

    // Bounds of the vector commands [begin, end) in the drawing's
    // coordinates, grown by half the widest line; empty when nothing is drawn.
    Rectangle vectorBounds(std::size_t begin, std::size_t end) const;

private:
    void push(Command c);

    std::vector<Command> _commands;
    std::uint64_t _version = 0;
};

} // namespace platform
