/*
 * Recursive walk of the display list. For each object it computes the transform and accumulated
 * alpha, hands the object's own content to the back end's draw hooks according to its type, and
 * then recurses into its children. An invisible object, or one whose accumulated alpha is zero or
 * below, prunes its whole subtree, since the check comes before the recursion.
 */
#include "platform/DisplayListRenderer.hpp"

#include <variant>

#include "platform/Bitmap.hpp"
#include "platform/Sprite.hpp"
#include "platform/Stage.hpp"
#include "platform/TextField.hpp"

namespace platform {

void DisplayListRenderer::renderList(const Stage& stage) {
    renderObject(stage, Matrix(), 1.0);
}

void DisplayListRenderer::renderObject(const DisplayObject& object, const Matrix& parent, double parentAlpha) {
    if (!object.visible) return;
    // A parent alpha of 0.5 and an object alpha of 0.4 give 0.2, which is also passed down to the
    // children.
    const double alpha = parentAlpha * object.alpha;
    if (alpha <= 0) return;
    Style style{object.localMatrix(), alpha, object.blendMode};
    // The local matrix comes first and the parent's is concatenated after it, mapping object space
    // to stage pixels.
    style.matrix.concat(parent);

    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        const Graphics& g = sprite->graphics();
        const auto& list = g.commands();
        // The command list is split at each tile batch. Commands V V T V give drawVector over [0,
        // 2), drawTiles for index 2, then drawVector over [3, 4). Adjacent batches or a leading
        // batch produce no empty vector runs.
        std::size_t runStart = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (const auto* tiles = std::get_if<Graphics::DrawTiles>(&list[i])) {
                if (i > runStart) drawVector(g, runStart, i, style);
                drawTiles(*tiles, style);
                runStart = i + 1;
            }
        }
        if (list.size() > runStart) drawVector(g, runStart, list.size(), style);
    } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
        int padding = 0;
        const auto shown = bitmap->shownData(padding);
        if (shown && !shown->disposed()) {
            Style placed = style;
            // shownData reports padding spare pixels on each side. The bitmap is drawn shifted by
            // -padding in object space, so its own pixels stay at the object's origin.
            placed.matrix = Matrix(1, 0, 0, 1, -padding, -padding);
            placed.matrix.concat(style.matrix);
            drawBitmap(shown, bitmap->smoothing, placed);
        }
    } else if (const auto* text = dynamic_cast<const TextField*>(&object)) {
        drawText(*text, style);
    }

    // A container's children are drawn after its own content, so over it, with index 0 first; null
    // children are skipped.
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i) {
            if (const DisplayObject* child = container->getChildAt(i)) renderObject(*child, style.matrix, alpha);
        }
    }
}

} // namespace platform
