#pragma once
// A security camera's view cone: an entity at the camera's centre holding a
// triangle (apex, end of the left edge, end of the right edge) turned about
// the apex by the entity's angle (degrees, clockwise on screen). It draws
// itself as a translucent sector, reports its bounding box, tells whether a
// direction lies between its edges, and can be switched off for a count of
// steps (hacking) or until further notice (the camera's era). `Recalc` tells
// the level that the picture is out of date; a new cone has none until its
// first UpdateGraphic.
//
// The cone is a fixed sector: platforms do not cut it. Points are pixels
// relative to the cone's position unless said otherwise; after Delete the
// points are gone and the cone must not be used again.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/RenderMode.hpp"
#include "game/play/ConeRay.hpp"
#include "game/play/LineSideModel.hpp"
#include "game/tiles/TileModel.hpp"
#include "platform/Point.hpp"

namespace engine::graphics::atlas {
class AtlasRegion;
}

namespace game {

class LineOfViewModel : public TileModel {
    EF_CLASS(LineOfViewModel, "game.play.LineOfViewModel")
    LineOfViewModel(const platform::Point& origin, const platform::Point& left, const platform::Point& right);

    static constexpr std::uint32_t DefaultColour = 0xD7FF00;

    std::optional<platform::Point> PointOrigin;
    std::optional<platform::Point> PointLeft;
    std::optional<platform::Point> PointRight;
    double tempDistance = 0;
    std::optional<platform::Point> UpperCut;
    std::optional<platform::Point> LowerCut;
    // The working shape that every query and the picture use.
    std::optional<platform::Point> TransformPointOrigin;
    std::optional<platform::Point> TransformPointLeft;
    std::optional<platform::Point> TransformPointRight;
    std::optional<platform::Point> CollidedLeft;
    std::optional<platform::Point> CollidedRight;
    // Sub-cones that would narrow the picture; the game never adds one.
    std::vector<std::shared_ptr<LineOfViewModel>> NotCollided;
    bool Recalc = true;

    void update() override;
    double set_setX(double v) override;
    double set_setY(double v) override;
    // Sets the angle and Recalc; the shape follows at the next UpdateLine.
    double set_angle(double v) override;
    // Bounding box of the working points, in world pixels.
    SquareModel GetHitBox() const override;

    // Apex to right end labelled "left", apex to left end "right", left end
    // to right end "right"; world pixels.
    virtual std::vector<std::unique_ptr<LineSideModel>> GetLines() const;
    // Ends the edges at the given points (when given) and redraws.
    virtual void UpdateCollisions(const std::optional<platform::Point>& left, const std::optional<platform::Point>& right);
    // Whether direction `a` (degrees) lies between the edges, edges included; for
    // edges that lie opposite (edgesOpposite), whether it lies in the half plane
    // clockwise of the left edge.
    virtual bool ContainsAngle(double a) const;
    // Turns the construction points by the angle into the working points.
    virtual void UpdateLine();
    // The picture in `colour`, or none while the cone is off. A picture is drawn again
    // only when something it is drawn from changed (the working points, the sub-cones'
    // points, the position, the colour, the draw path) or its graphic was replaced.
    virtual void UpdateGraphic(std::uint32_t colour = DefaultColour);
    // Draws the cone; its picture, when it still shows one, is first drawn again if
    // the cone's points, sub-cones, place or draw path are no longer those it was drawn
    // from, however they changed (by name, by a setter, by the camera).
    void render() override;
    virtual void OrderNotCollided();
    virtual std::unique_ptr<LineSideModel> GetConnectingSide() const;
    virtual std::unique_ptr<LineSideModel> GetRightSide() const;
    virtual std::unique_ptr<LineSideModel> GetLeftSide() const;
    virtual double GetRightAngle() const;
    virtual double GetLeftAngle() const;
    // The cone's reach: the length of the right edge.
    virtual double GetM() const;
    virtual void UpdateNonGraphic();
    virtual void Delete();
    virtual bool set_LOVPermDisable(bool flag);
    bool get_LOVPermDisable() const { return _LOVPermDisable; }
    // n >= 0 switches the cone off; each update counts down, and the update
    // that finds 0 switches it on (-1) again.
    virtual int set_LOVDisabled(int n);
    int get_LOVDisabled() const { return _LOVDisabled; }

    const engine::PropertyTable& propertyTable() const override;

    ~LineOfViewModel() override;

private:
    // What a picture is drawn from.
    struct PictureSource {
        ConeShape shape;
        std::vector<ConeShape> subCones;
        double x = 0;
        double y = 0;
        std::uint32_t colour = 0;
        engine::RenderMode mode = engine::RenderMode::HARDWARE;
        bool operator==(const PictureSource&) const = default;
    };
    // Destroys the atlas registration of the current picture, if any, and forgets
    // what it was drawn from.
    void _dropPicture();
    // What a picture in `colour` would be drawn from now.
    PictureSource _sourceNow(std::uint32_t colour) const;
    // Draws the picture from `source` and makes it the graphic.
    void _draw(PictureSource source);
    std::shared_ptr<engine::graphics::atlas::AtlasRegion> _pictureRegion;
    // The last picture drawn (null for a cone of no size) and what it was drawn from;
    // none while the cone is off.
    std::shared_ptr<engine::Graphic> _picture;
    std::optional<PictureSource> _pictureSource;
    std::unique_ptr<LineSideModel> _side(const char* label, const platform::Point& from, const platform::Point& to) const;
    int _LOVDisabled = -1;
    bool _LOVPermDisable = false;
};

} // namespace game
