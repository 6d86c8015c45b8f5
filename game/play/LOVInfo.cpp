#include "game/play/LOVInfo.hpp"

namespace game {

namespace {

double positiveAngle(double a) {
    while (a < 0) a += 360;
    return a;
}

} // namespace

LOVInfo::LOVInfo(std::unique_ptr<VectorModel> left, std::unique_ptr<VectorModel> right,
                 std::unique_ptr<VectorModel> connect)
    : Left(std::move(left)), Right(std::move(right)), Connect(std::move(connect)) {
    const double l = Left->get_m(), r = Right->get_m();
    LeftM = r < l ? r : l;
    LeftAngle = positiveAngle(Left->get_angle());
    RightAngle = positiveAngle(Right->get_angle());
}

} // namespace game
