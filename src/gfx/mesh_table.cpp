/*
 * Supplies the vertex, normal and face tables that flyer parts are compiled from. A part's
 * constant geometry is joined with normals that are either tabled or computed, and the result is
 * copied into a table that owns its data. The first request builds both normal sets for every
 * part, and later requests only index into that store. Small lookups beside it tell which parts a
 * shape has and how its wings turn.
 */
#include "gfx/mesh_table.h"

#include <array>

#include "gfx/mesh_geometry.h"
#include "gfx/mesh_normals.h"

namespace volarium {

namespace {

MeshGeometry geometryOf(FlyerPart part) {
    switch (part) {
        case FlyerPart::Tetrahedron:
            return tetrahedronGeometry();
        case FlyerPart::SmallBird:
            return smallBirdGeometry();
        case FlyerPart::AnimatedBody:
            return animatedBodyGeometry();
        case FlyerPart::AnimatedFirstWing:
            return animatedFirstWingGeometry();
        case FlyerPart::AnimatedSecondWing:
            return animatedSecondWingGeometry();
    }
    // Reached only by a value outside the enumeration.
    return tetrahedronGeometry();
}

MeshTable makeTable(const MeshGeometry& geometry, const MeshNormals& normals) {
    MeshTable table;
    table.vertices.assign(geometry.vertices.begin(), geometry.vertices.end());
    table.normals = normals.normals;
    table.compileFactor = geometry.compileFactor;
    table.faces.reserve(geometry.faces.size());
    for (std::size_t f = 0; f < geometry.faces.size(); ++f) {
        // Relies on the normals holding one corner entry per face, in face order; the index is not
        // checked.
        table.faces.push_back({geometry.faces[f], normals.corners[f]});
    }
    return table;
}

// For the tetrahedron the requested set is ignored, so its two stored tables come out equal.
MeshTable buildTable(FlyerPart part, NormalSet set) {
    const MeshGeometry geometry = geometryOf(part);
    if (part == FlyerPart::Tetrahedron) {
        // Tabled normals, one per face; gouraud shading draws it flat too.
        MeshNormals normals;
        const std::span<const Point3> tabled = tetrahedronNormals();
        normals.normals.assign(tabled.begin(), tabled.end());
        for (std::size_t f = 0; f < geometry.faces.size(); ++f) {
            const auto i = static_cast<std::uint16_t>(f);
            // Face f takes tabled normal f at all three corners, so the normal table must follow
            // the order of the faces.
            normals.corners.push_back({i, i, i});
        }
        return makeTable(geometry, normals);
    }
    return makeTable(geometry, set == NormalSet::Flat
                                   ? flatNormals(geometry.vertices, geometry.faces)
                                   : smoothNormals(geometry.vertices, geometry.faces));
}

// Must match the number of FlyerPart enumerators, whose values 0 to 4 serve as array indices. A
// part added there without raising this would be looked up past the end of the tables.
constexpr std::size_t kParts = 5;

}  // namespace

// The spans view static arrays, so they stay valid after the return.
std::span<const FlyerPart> partsOf(MeshType shape) {
    static constexpr FlyerPart kTetrahedron[] = {FlyerPart::Tetrahedron};
    static constexpr FlyerPart kSmallBird[] = {FlyerPart::SmallBird};
    static constexpr FlyerPart kAnimatedBird[] = {
        FlyerPart::AnimatedBody, FlyerPart::AnimatedFirstWing, FlyerPart::AnimatedSecondWing};
    switch (shape) {
        case MeshType::Tetrahedron:
            return kTetrahedron;
        case MeshType::AnimatedBird:
            return kAnimatedBird;
        case MeshType::SmallBird:
            break;
    }
    return kSmallBird;
}

float wingSignOf(FlyerPart part) {
    return part == FlyerPart::AnimatedFirstWing    ? 1.0f
           : part == FlyerPart::AnimatedSecondWing ? -1.0f
                                                   : 0.0f;
}

const MeshTable& meshTable(FlyerPart part, NormalSet set) {
    // Built once on first use, then shared; static initialisation makes that thread-safe.
    static const std::array<std::array<MeshTable, 2>, kParts> tables = [] {
        std::array<std::array<MeshTable, 2>, kParts> all;
        for (std::size_t p = 0; p < kParts; ++p) {
            const auto each = static_cast<FlyerPart>(p);
            all[p][0] = buildTable(each, NormalSet::Flat);
            all[p][1] = buildTable(each, NormalSet::Smooth);
        }
        return all;
    }();
    // Slot 0 holds the flat set and slot 1 the smooth one, the order in which the builder fills
    // them. The reference stays valid until static objects are destroyed, so callers need no copy.
    return tables[static_cast<std::size_t>(part)][set == NormalSet::Smooth ? 1 : 0];
}

}  // namespace volarium
