/*
 * Builds the quads and triangle fans of an image and appends them to the mesh the caller passes
 * in, keeping no state between calls. Plain and filled images first reduce the rectangle to the
 * area the sprite's pixels cover; sprites with borders are cut into a three by three grid when
 * sliced or tiled. Linear fills trim positions and texture coordinates by the same fraction, while
 * partial radial fills go through a sector builder. Without a sprite, texture coordinates run from
 * 0 to 1 over the whole rectangle.
 */
#include "engine/ui/ImageGeometry.h"

#include "engine/graphics/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine
{
namespace
{

constexpr float MinFill = 0.001f;
constexpr float FullFill = 0.999f;
constexpr int MaxTiles = 16000;

void AddRectQuad(VertexHelper& mesh, float left, float bottom, float right, float top, engine::Color color,
                 float u0, float v0, float u1, float v1)
{
    mesh.AddQuad({left, bottom}, {right, top}, color, {u0, v0}, {u1, v1});
}

engine::Rect PreserveAspect(engine::Rect rect, Vector2 spriteSize, Vector2 pivot)
{
    // An empty sprite or rectangle would lead to a division by zero below, so the rectangle comes
    // back as it is.
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    const float spriteRatio = spriteSize.x / spriteSize.y;
    const float rectRatio = rect.width / rect.height;
    // The sprite is relatively wider, so the width stays and the height shrinks. A 200 by 100
    // sprite in a 100 by 100 rectangle gets height 50, and with pivot.y 0.5 the freed 50 units
    // move y up by 25.
    if (spriteRatio > rectRatio)
    {
        const float oldHeight = rect.height;
        rect.height = rect.width / spriteRatio;
        rect.y += (oldHeight - rect.height) * pivot.y;
    }
    else
    {
        const float oldWidth = rect.width;
        rect.width = rect.height * spriteRatio;
        rect.x += (oldWidth - rect.width) * pivot.x;
    }
    return rect;
}

// Where a ray from a point inside (or on the edge of) the rectangle leaves it.
Vector2 ExitPoint(const Vector4& box, Vector2 apex, Vector2 direction)
{
    float best = -1.0f;
    auto consider = [&](float t)
    {
        // The nearest edge in front wins. Distances near zero are dropped, because an apex lying
        // on an edge would otherwise exit at its own position.
        if (t > 1e-6f && (best < 0.0f || t < best)) best = t;
    };
    // Only the edge the ray heads towards is tested on each axis. From (0.5, 0.5) in the unit
    // square, direction (1, 0) tests just the right edge, gets 0.5 and ends at (1, 0.5).
    if (direction.x > 1e-7f)
        consider((box.z - apex.x) / direction.x);
    else if (direction.x < -1e-7f)
        consider((box.x - apex.x) / direction.x);
    if (direction.y > 1e-7f)
        consider((box.w - apex.y) / direction.y);
    else if (direction.y < -1e-7f)
        consider((box.y - apex.y) / direction.y);
    if (best < 0.0f) best = 0.0f;
    return {std::clamp(apex.x + direction.x * best, box.x, box.z),
            std::clamp(apex.y + direction.y * best, box.y, box.w)};
}

} // namespace

engine::Rect ImageGeometry::DrawingDimensions(const engine::Rect& rect, const Sprite* sprite,
                                              bool preserveAspect, Vector2 pivot)
{
    if (sprite == nullptr) return rect;
    const engine::Rect spriteRect = sprite->Rect();
    const Vector4 padding = sprite->Padding();
    const float width = std::round(spriteRect.width);
    const float height = std::round(spriteRect.height);
    engine::Rect area =
        preserveAspect ? PreserveAspect(rect, {spriteRect.width, spriteRect.height}, pivot) : rect;
    if (width <= 0.0f || height <= 0.0f) return area;
    // Padding becomes a fraction of the sprite size and is applied to the area. With padding.x and
    // padding.z of 10 on a sprite 100 wide, an area from 0 to 200 becomes 20 to 180.
    const float left = area.x + padding.x / width * area.width;
    const float bottom = area.y + padding.y / height * area.height;
    const float right = area.x + (width - padding.z) / width * area.width;
    const float top = area.y + (height - padding.w) / height * area.height;
    return engine::Rect::MinMax(left, bottom, right, top);
}

Vector4 ImageGeometry::AdjustBorders(Vector4 border, const engine::Rect& target, const engine::Rect& own)
{
    float* low[2] = {&border.x, &border.y};
    float* high[2] = {&border.z, &border.w};
    const float targetSize[2] = {target.width, target.height};
    const float ownSize[2] = {own.width, own.height};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (ownSize[axis] != 0.0f)
        {
            const float scale = std::fabs(targetSize[axis] / ownSize[axis]);
            *low[axis] *= scale;
            *high[axis] *= scale;
        }
        const float combined = *low[axis] + *high[axis];
        // One factor for both borders makes them meet exactly and keeps their proportion: 30 and
        // 30 on a target of 40 become 20 and 20. Without it the middle would get a negative size.
        if (targetSize[axis] < combined && combined != 0.0f)
        {
            const float scale = targetSize[axis] / combined;
            *low[axis] *= scale;
            *high[axis] *= scale;
        }
    }
    return border;
}

void ImageGeometry::Simple(VertexHelper& mesh, const engine::Rect& rect, const Sprite* sprite,
                           engine::Color color, bool preserveAspect, Vector2 pivot)
{
    const engine::Rect area = DrawingDimensions(rect, sprite, preserveAspect, pivot);
    const Vector4 uv = sprite != nullptr ? sprite->OuterUV() : Vector4{0.0f, 0.0f, 1.0f, 1.0f};
    AddRectQuad(mesh, area.XMin(), area.YMin(), area.XMax(), area.YMax(), color, uv.x, uv.y, uv.z, uv.w);
}

void ImageGeometry::Sliced(VertexHelper& mesh, const engine::Rect& rect, const Sprite* sprite,
                           engine::Color color, bool fillCenter, float pixelsPerUnit)
{
    // Without borders there is nothing to slice, so one stretched quad is drawn. On this path
    // fillCenter has no effect, and the pivot passed is unused because the aspect isn't preserved.
    if (sprite == nullptr || !sprite->HasBorder())
    {
        Simple(mesh, rect, sprite, color, false, Vector2::Half());
        return;
    }
    // Zero or negative values count as 1, to keep the divisions below valid. A border of 20 pixels
    // at 2 pixels per unit is 10 units wide.
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    const Vector4 outer = sprite->OuterUV();
    const Vector4 inner = sprite->InnerUV();
    const Vector4 padding = sprite->Padding() / ppu;
    const Vector4 border = AdjustBorders(sprite->Border() / ppu, rect, rect);

    // Four cut lines per axis bound three columns and three rows. Padding moves the outermost
    // lines only. Width 100 from x 0, with borders of 10 and no padding, gives 0, 10, 90 and 100.
    const float xs[4] = {rect.x + padding.x, rect.x + border.x, rect.x + rect.width - border.z,
                         rect.x + rect.width - padding.z};
    const float ys[4] = {rect.y + padding.y, rect.y + border.y, rect.y + rect.height - border.w,
                         rect.y + rect.height - padding.w};
    const float us[4] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
        {
            if (!fillCenter && x == 1 && y == 1) continue;
            AddRectQuad(mesh, xs[x], ys[y], xs[x + 1], ys[y + 1], color, us[x], vs[y], us[x + 1], vs[y + 1]);
        }
}

void ImageGeometry::Tiled(VertexHelper& mesh, const engine::Rect& rect, const Sprite* sprite,
                          engine::Color color, bool fillCenter, float pixelsPerUnit)
{
    if (sprite == nullptr)
    {
        Simple(mesh, rect, sprite, color, false, Vector2::Half());
        return;
    }
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    const engine::Rect packed = sprite->TextureRect();
    const Vector4 outer = sprite->OuterUV();
    const Vector4 inner = sprite->InnerUV();
    const Vector4 border =
        sprite->HasBorder() ? AdjustBorders(sprite->Border() / ppu, rect, rect) : Vector4{};
    // Unlike border, this stays in pixels and isn't shrunk to fit, so the tile size doesn't depend
    // on the rectangle here.
    const Vector4 raw = sprite->Border();

    // The frame of a bordered sprite is drawn as when sliced; the middle is tiled.
    engine::Rect middle = engine::Rect::MinMax(rect.x + border.x, rect.y + border.y, rect.XMax() - border.z,
                                               rect.YMax() - border.w);
    Vector4 tileUV = sprite->HasBorder() ? inner : outer;
    // One tile is the part inside the borders, in local units: a packed width of 64 with borders
    // of 8 at 2 pixels per unit gives (64 - 16) / 2 = 24.
    float tileWidth = (packed.width - raw.x - raw.z) / ppu;
    float tileHeight = (packed.height - raw.y - raw.w) / ppu;
    if (!sprite->HasBorder())
    {
        tileWidth = packed.width / ppu;
        tileHeight = packed.height / ppu;
    }
    if (sprite->HasBorder())
    {
        const float xs[4] = {rect.x, middle.XMin(), middle.XMax(), rect.XMax()};
        const float ys[4] = {rect.y, middle.YMin(), middle.YMax(), rect.YMax()};
        const float us[4] = {outer.x, inner.x, inner.z, outer.z};
        const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                if (!(x == 1 && y == 1))
                    AddRectQuad(mesh, xs[x], ys[y], xs[x + 1], ys[y + 1], color, us[x], vs[y], us[x + 1],
                                vs[y + 1]);
        // The frame is already in the mesh here. A borderless sprite doesn't reach this line, so
        // its tiles are drawn whatever fillCenter says.
        if (!fillCenter) return;
    }
    if (middle.width <= 0.0f || middle.height <= 0.0f) return;
    // Borders as wide as the sprite leave no tile. One stretched quad avoids dividing by zero and
    // loops whose step would never advance.
    if (tileWidth <= 0.0f || tileHeight <= 0.0f)
    {
        AddRectQuad(mesh, middle.XMin(), middle.YMin(), middle.XMax(), middle.YMax(), color, tileUV.x,
                    tileUV.y, tileUV.z, tileUV.w);
        return;
    }
    // Very small tiles over a large rectangle would make a huge mesh; grow them to keep it bounded.
    const double tiles = std::ceil(middle.width / tileWidth) * std::ceil(middle.height / tileHeight);
    if (tiles > MaxTiles)
    {
        // Each side grows by the square root, so the count falls by the whole ratio: 400 by 160
        // tiles make 64000, the factor is 2, and 200 by 80 remain.
        const float grow = static_cast<float>(std::sqrt(tiles / MaxTiles));
        tileWidth *= grow;
        tileHeight *= grow;
    }
    // The small margin stops rounding in the running sum from adding a last row of almost no
    // height.
    for (float y0 = middle.YMin(); y0 < middle.YMax() - 1e-4f; y0 += tileHeight)
    {
        const float y1 = std::min(y0 + tileHeight, middle.YMax());
        const float v1 = tileUV.y + (tileUV.w - tileUV.y) * ((y1 - y0) / tileHeight);
        for (float x0 = middle.XMin(); x0 < middle.XMax() - 1e-4f; x0 += tileWidth)
        {
            // The last tile is cut at the edge, and its texture by the same fraction. A middle 100
            // wide with tiles of 30 gets three full tiles and one 10 wide, showing a third of the
            // u range.
            const float x1 = std::min(x0 + tileWidth, middle.XMax());
            const float u1 = tileUV.x + (tileUV.z - tileUV.x) * ((x1 - x0) / tileWidth);
            AddRectQuad(mesh, x0, y0, x1, y1, color, tileUV.x, tileUV.y, u1, v1);
        }
    }
}

void ImageGeometry::AddSector(VertexHelper& mesh, Vector4 positions, Vector4 uvs, engine::Color color,
                              Vector2 apex, float startDegrees, float sweepDegrees)
{
    const float width = positions.z - positions.x;
    const float height = positions.w - positions.y;
    if (width <= 0.0f || height <= 0.0f || std::fabs(sweepDegrees) < 1e-4f) return;
    // Angles are taken in the unit square the quad maps to, so a fill of a quarter turn
    // reaches the quad's corners whatever its aspect.
    const Vector4 unit{0.0f, 0.0f, 1.0f, 1.0f};
    // The apex is moved into the unit square; emit maps each point back to a position and a
    // texture coordinate together, so the fill doesn't distort the image.
    const Vector2 center{(apex.x - positions.x) / width, (apex.y - positions.y) / height};
    auto emit = [&](Vector2 p)
    {
        mesh.AddVert({positions.x + p.x * width, positions.y + p.y * height, 0.0f}, color,
                     {uvs.x + p.x * (uvs.z - uvs.x), uvs.y + p.y * (uvs.w - uvs.y)});
    };
    auto direction = [](float degrees)
    {
        const float radians = degrees * MathF::Deg2Rad;
        return Vector2{std::cos(radians), std::sin(radians)};
    };
    const float sign = sweepDegrees > 0.0f ? 1.0f : -1.0f;
    const float span = std::min(std::fabs(sweepDegrees), 360.0f);

    // Boundary points from the start ray to the end ray, in sweep order.
    std::vector<std::pair<float, Vector2>> boundary;
    boundary.push_back({0.0f, ExitPoint(unit, center, direction(startDegrees))});
    // Corners passed by the sweep must join the outline, or the triangles would cut them off. From
    // the bottom left apex, start 0 and sweep 67.5 give (1, 0), the corner (1, 1) at 45 degrees
    // and about (0.41, 1): two triangles.
    const Vector2 corners[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (const Vector2& corner : corners)
    {
        const Vector2 offset = corner - center;
        if (offset.SqrMagnitude() < 1e-10f) continue;
        // The sign turns this into an angle along the sweep, so one test serves both directions.
        // Clockwise from 90, a corner at 45 degrees gets (45 - 90) * -1 = 45.
        float relative = (std::atan2(offset.y, offset.x) * MathF::Rad2Deg - startDegrees) * sign;
        relative = std::fmod(relative, 360.0f);
        if (relative < 0.0f) relative += 360.0f;
        // Corners on the start or end ray are left out, since the exit points already stand there.
        if (relative > 1e-4f && relative < span - 1e-4f) boundary.push_back({relative, corner});
    }
    boundary.push_back({span, ExitPoint(unit, center, direction(startDegrees + sign * span))});
    // The first and last entries are the two rays and must stay in place; only the corners between
    // them, found in array order, are sorted.
    std::sort(boundary.begin() + 1, boundary.end() - 1,
              [](const auto& a, const auto& b) { return a.first < b.first; });

    // Indices continue from what the mesh already holds: the apex is first, and outline point i is
    // first + i + 1.
    const int first = mesh.CurrentVertCount();
    emit(center);
    for (const auto& entry : boundary)
        emit(entry.second);
    for (std::size_t i = 0; i + 1 < boundary.size(); ++i)
        mesh.AddTriangle(first, first + static_cast<int>(i) + 1, first + static_cast<int>(i) + 2);
}

void ImageGeometry::Filled(VertexHelper& mesh, const engine::Rect& rect, const Sprite* sprite,
                           engine::Color color, FillMethod method, float amount, int origin, bool clockwise,
                           bool preserveAspect, Vector2 pivot)
{
    if (amount < MinFill) return;
    const engine::Rect area = DrawingDimensions(rect, sprite, preserveAspect, pivot);
    Vector4 position{area.XMin(), area.YMin(), area.XMax(), area.YMax()};
    Vector4 uv = sprite != nullptr ? sprite->OuterUV() : Vector4{0.0f, 0.0f, 1.0f, 1.0f};
    amount = std::min(amount, 1.0f);

    if (method == FillMethod::Horizontal || method == FillMethod::Vertical)
    {
        if (method == FillMethod::Horizontal)
        {
            // Trimming u along with the position reveals the image instead of squeezing it. At
            // amount 0.25, an area from 0 to 200 with u from 0 to 1 keeps 150 to 200 and 0.75 to 1
            // for Right, otherwise 0 to 50 and 0 to 0.25.
            const float textureSpan = (uv.z - uv.x) * amount;
            if (origin == static_cast<int>(OriginHorizontal::Right))
            {
                position.x = position.z - (position.z - position.x) * amount;
                uv.x = uv.z - textureSpan;
            }
            else
            {
                position.z = position.x + (position.z - position.x) * amount;
                uv.z = uv.x + textureSpan;
            }
        }
        else
        {
            const float textureSpan = (uv.w - uv.y) * amount;
            if (origin == static_cast<int>(OriginVertical::Top))
            {
                position.y = position.w - (position.w - position.y) * amount;
                uv.y = uv.w - textureSpan;
            }
            else
            {
                position.w = position.y + (position.w - position.y) * amount;
                uv.w = uv.y + textureSpan;
            }
        }
        AddRectQuad(mesh, position.x, position.y, position.z, position.w, color, uv.x, uv.y, uv.z, uv.w);
        return;
    }
    if (amount >= FullFill)
    {
        AddRectQuad(mesh, position.x, position.y, position.z, position.w, color, uv.x, uv.y, uv.z, uv.w);
        return;
    }
    // Counterclockwise start directions per origin; clockwise starts at the other end of the
    // swept range and turns the other way.
    const float turn = clockwise ? -1.0f : 1.0f;
    const Vector2 mid{(position.x + position.z) * 0.5f, (position.y + position.w) * 0.5f};
    switch (method)
    {
    case FillMethod::Radial90:
    {
        // The origin indexes the tables below, so it is clamped to their range. Their order is
        // bottom left, top left, top right, bottom right.
        const int corner = std::clamp(origin, 0, 3);
        const Vector2 apexes[4] = {{position.x, position.y},
                                   {position.x, position.w},
                                   {position.z, position.w},
                                   {position.z, position.y}};
        const float ccwStart[4] = {0.0f, 270.0f, 180.0f, 90.0f};
        // From the bottom left the quarter spans 0 to 90 degrees. Clockwise at amount 0.5 it
        // starts at 90 and sweeps -45, ending at 45.
        const float start = ccwStart[corner] + (clockwise ? 90.0f : 0.0f);
        AddSector(mesh, position, uv, color, apexes[corner], start, turn * 90.0f * amount);
        break;
    }
    case FillMethod::Radial180:
    {
        const int edge = std::clamp(origin, 0, 3);
        // Edge midpoints in the order bottom, left, top, right. Each start angle runs along its
        // edge, so half a turn covers the whole quad.
        const Vector2 apexes[4] = {
            {mid.x, position.y}, {position.x, mid.y}, {mid.x, position.w}, {position.z, mid.y}};
        const float ccwStart[4] = {0.0f, 270.0f, 180.0f, 90.0f};
        const float start = ccwStart[edge] + (clockwise ? 180.0f : 0.0f);
        AddSector(mesh, position, uv, color, apexes[edge], start, turn * 180.0f * amount);
        break;
    }
    case FillMethod::Radial360:
    {
        // Starts straight down, right, up or left of the centre. Clockwise needs no shift, as a
        // full turn begins and ends on the same ray.
        const float toward[4] = {270.0f, 0.0f, 90.0f, 180.0f};
        AddSector(mesh, position, uv, color, mid, toward[std::clamp(origin, 0, 3)], turn * 360.0f * amount);
        break;
    }
    default:
        break;
    }
}

} // namespace engine
