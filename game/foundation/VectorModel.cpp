#include "game/foundation/VectorModel.hpp"

#include <cmath>
#include <numbers>

namespace game {

VectorModel::VectorModel(double startX, double startY, double endX, double endY, double velocityX,
                         double velocityY) {
    update(startX, startY, endX, endY, velocityX, velocityY);
}

void VectorModel::update(double startX, double startY, double endX, double endY, double velocityX,
                         double velocityY) {
    if (velocityX == 0 && velocityY == 0) {
        _a.setTo(startX, startY);
        _b.setTo(endX, endY);
    } else {
        _vx = velocityX;
        _vy = velocityY;
    }
    dispatchEvent(platform::Event(CHANGE));
}

double VectorModel::get_m() const {
    double vx = get_vx();
    double vy = get_vy();
    if (vx == 0 && vy == 0) return 0.001;
    return std::sqrt(vx * vx + vy * vy);
}

double VectorModel::get_angle() const {
    double deg = std::atan2(get_vy(), get_vx()) * 180 / std::numbers::pi;
    return deg == -180 ? 180 : deg;
}

std::unique_ptr<VectorModel> VectorModel::get_rn() const {
    if (!isVelocity()) return std::make_unique<VectorModel>(_a.x, _a.y, _a.x + get_rx(), _a.y + get_ry());
    return std::make_unique<VectorModel>(0, 0, 0, 0, get_vx(), get_vy());
}

std::unique_ptr<VectorModel> VectorModel::get_ln() const {
    if (!isVelocity()) return std::make_unique<VectorModel>(_a.x, _a.y, _a.x + get_lx(), _a.y + get_ly());
    return std::make_unique<VectorModel>(0, 0, 0, 0, get_vx(), get_vy());
}

} // namespace game
