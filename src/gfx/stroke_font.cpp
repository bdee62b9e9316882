/*
 * Draws characters as straight line segments from constant stroke lists laid out on a unit cell. A
 * lookup by character yields a view of one list; the label builder turns a number into decimal
 * characters, lays their cells side by side, scales the strokes by the box and sends both ends of
 * each through one placing matrix. Vertices are appended to the caller's list in pairs, one pair
 * per stroke, so what was there before stays. The lists live as long as the program, so a view may
 * be kept.
 */
#include "gfx/stroke_font.h"

#include <array>
#include <charconv>

#include "gfx/flyer_transform.h"

namespace volarium {

namespace {

// A stroke runs from its first x, y to its second, with y growing upwards: the long one covers
// heights 0.4 to 1 and the dot 0 to 0.2, which leaves the gap between them.
constexpr std::array kExclamation{Stroke{0.5f, 0.4f, 0.5f, 1.0f}, Stroke{0.5f, 0.0f, 0.5f, 0.2f}};
constexpr std::array kApostrophe{Stroke{0.6f, 1.0f, 0.7f, 1.0f}, Stroke{0.5f, 0.7f, 0.6f, 1.0f},
                                 Stroke{0.5f, 0.7f, 0.7f, 1.0f}};
// The one glyph that leaves the unit cell: it starts 0.2 of the height below the baseline, 6 units
// down in a cell 30 high.
constexpr std::array kComma{Stroke{0.4f, -0.2f, 0.6f, 0.2f}};
constexpr std::array kZero{Stroke{0, 0, 1, 0}, Stroke{0, 1, 1, 1}, Stroke{0, 0, 0, 1},
                           Stroke{1, 0, 1, 1}};
constexpr std::array kOne{Stroke{0.5f, 0.0f, 0.5f, 1.0f}, Stroke{0.3f, 0.8f, 0.5f, 1.0f},
                          Stroke{0.3f, 0.0f, 0.7f, 0.0f}};
constexpr std::array kTwo{Stroke{0, 0, 1, 0}, Stroke{0, 0.5f, 1, 0.5f}, Stroke{0, 1, 1, 1},
                          Stroke{0, 0, 0, 0.5f}, Stroke{1, 0.5f, 1, 1}};
constexpr std::array kThree{Stroke{0, 0, 1, 0}, Stroke{0.3f, 0.5f, 1, 0.5f}, Stroke{0, 1, 1, 1},
                            Stroke{1, 0, 1, 1}};
constexpr std::array kFour{Stroke{0, 0.5f, 1, 0.5f}, Stroke{0, 0.5f, 0, 1}, Stroke{1, 0, 1, 1}};
constexpr std::array kFive{Stroke{0, 0, 1, 0}, Stroke{0, 0.5f, 1, 0.5f}, Stroke{0, 1, 1, 1},
                           Stroke{0, 0.5f, 0, 1}, Stroke{1, 0, 1, 0.5f}};
constexpr std::array kSix{Stroke{0, 0, 1, 0}, Stroke{0, 0.5f, 1, 0.5f}, Stroke{0, 0, 0, 1},
                          Stroke{1, 0, 1, 0.5f}};
constexpr std::array kSeven{Stroke{0, 1, 1, 1}, Stroke{1, 0, 1, 1}};
constexpr std::array kEight{Stroke{0, 0, 1, 0}, Stroke{0, 0.5f, 1, 0.5f}, Stroke{0, 1, 1, 1},
                            Stroke{0, 0, 0, 1}, Stroke{1, 0, 1, 1}};
constexpr std::array kNine{Stroke{0, 0.5f, 1, 0.5f}, Stroke{0, 1, 1, 1}, Stroke{0, 0.5f, 0, 1},
                           Stroke{1, 0, 1, 1}};
constexpr std::array kA{Stroke{0, 0.5f, 1, 0.5f}, Stroke{0, 0, 0, 0.7f}, Stroke{1, 0, 1, 0.7f},
                        Stroke{0, 0.7f, 0.5f, 1}, Stroke{1, 0.7f, 0.5f, 1}};
// The lower bowl's slant ends at 0.65, 0.5625, a point on the upper bowl's stroke from 0.6, 0.5 to
// 0.8, 0.75: a quarter of the way along it, 0.5 + 0.25 * 0.25 = 0.5625. Moving either stroke alone
// breaks the joint.
constexpr std::array kB{Stroke{0, 0, 0.7f, 0},           Stroke{0, 0.5f, 0.6f, 0.5f},
                        Stroke{0, 1, 0.6f, 1},           Stroke{0, 0, 0, 1},
                        Stroke{0.7f, 0, 1, 0.25f},       Stroke{1, 0.25f, 0.65f, 0.5625f},
                        Stroke{0.6f, 0.5f, 0.8f, 0.75f}, Stroke{0.8f, 0.75f, 0.6f, 1}};
constexpr std::array kC{Stroke{0, 0, 1, 0}, Stroke{0, 1, 1, 1}, Stroke{0, 0, 0, 1}};
constexpr std::array kD{Stroke{0, 0, 0.6f, 0},    Stroke{0, 1, 0.6f, 1},
                        Stroke{0, 0, 0, 1},       Stroke{1, 0.3f, 1, 0.7f},
                        Stroke{0.6f, 0, 1, 0.3f}, Stroke{1, 0.7f, 0.6f, 1}};
constexpr std::array kE{Stroke{0, 0, 1, 0}, Stroke{0, 0.5f, 0.7f, 0.5f}, Stroke{0, 1, 1, 1},
                        Stroke{0, 0, 0, 1}};
constexpr std::array kF{Stroke{0, 0.5f, 0.7f, 0.5f}, Stroke{0, 1, 1, 1}, Stroke{0, 0, 0, 1}};
constexpr std::array kG{Stroke{0, 0, 1, 0}, Stroke{0.4f, 0.4f, 1, 0.4f}, Stroke{0, 1, 1, 1},
                        Stroke{0, 0, 0, 1}, Stroke{1, 0, 1, 0.4f}};
constexpr std::array kH{Stroke{0, 0.5f, 1, 0.5f}, Stroke{0, 0, 0, 1}, Stroke{1, 0, 1, 1}};
constexpr std::array kI{Stroke{0, 0, 1, 0}, Stroke{0, 1, 1, 1}, Stroke{0.5f, 0, 0.5f, 1}};
constexpr std::array kJ{Stroke{0.5f, 0, 1, 0}, Stroke{1, 0, 1, 1}, Stroke{0, 0.4f, 0.5f, 0}};
constexpr std::array kK{Stroke{0, 0, 0, 1}, Stroke{0, 0.5f, 1, 0}, Stroke{0, 0.5f, 1, 1}};
constexpr std::array kL{Stroke{0, 0, 1, 0}, Stroke{0, 0, 0, 1}};
constexpr std::array kM{Stroke{0, 0, 0, 1}, Stroke{1, 0, 1, 1}, Stroke{0, 1, 0.5f, 0.6f},
                        Stroke{0.5f, 0.6f, 1, 1}};
constexpr std::array kN{Stroke{0, 0, 0, 1}, Stroke{1, 0, 1, 1}, Stroke{0, 1, 1, 0}};
constexpr std::array kP{Stroke{0, 0.5f, 1, 0.5f}, Stroke{0, 1, 1, 1}, Stroke{0, 0, 0, 1},
                        Stroke{1, 0.5f, 1, 1}};
// The right side stops at 0.4 to leave the lower right corner to two slants that cross at 0.75,
// 0.2: one closes the outline, the other is the tail.
constexpr std::array kQ{Stroke{0, 0, 0.5f, 0}, Stroke{0, 1, 1, 1},       Stroke{0, 0, 0, 1},
                        Stroke{1, 0.4f, 1, 1}, Stroke{0.5f, 0, 1, 0.4f}, Stroke{0.5f, 0.4f, 1, 0}};
constexpr std::array kR{Stroke{0, 0.5f, 1, 0.5f}, Stroke{0, 1, 1, 1}, Stroke{0, 0, 0, 1},
                        Stroke{1, 0.5f, 1, 1}, Stroke{0, 0.5f, 1, 0}};
constexpr std::array kT{Stroke{0, 1, 1, 1}, Stroke{0.5f, 0, 0.5f, 1}};
constexpr std::array kU{Stroke{0, 0, 1, 0}, Stroke{0, 0, 0, 1}, Stroke{1, 0, 1, 1}};
constexpr std::array kV{Stroke{0, 1, 0.5f, 0}, Stroke{0.5f, 0, 1, 1}};
constexpr std::array kW{Stroke{0, 0, 0, 1}, Stroke{1, 0, 1, 1}, Stroke{0, 0, 0.5f, 0.4f},
                        Stroke{0.5f, 0.4f, 1, 0}};
constexpr std::array kX{Stroke{0, 0, 1, 1}, Stroke{0, 1, 1, 0}};
constexpr std::array kY{Stroke{0.5f, 0, 0.5f, 0.6f}, Stroke{0, 1, 0.5f, 0.6f},
                        Stroke{0.5f, 0.6f, 1, 1}};
constexpr std::array kZ{Stroke{0, 0, 1, 0}, Stroke{0, 1, 1, 1}, Stroke{0, 0, 1, 1}};

}  // namespace

// Matches exact characters, so lower-case letters, spaces and the minus sign fall to the default
// and yield an empty view. The view hides the differing lengths of the lists.
std::span<const Stroke> glyphStrokes(char character) {
    switch (character) {
        case '!':
            return kExclamation;
        case '\'':
            return kApostrophe;
        case ',':
            return kComma;
        // Zero and O share one list, as do 5 and S, so these pairs look alike when drawn.
        case '0':
        case 'O':
            return kZero;
        case '1':
            return kOne;
        case '2':
            return kTwo;
        case '3':
            return kThree;
        case '4':
            return kFour;
        case '5':
        case 'S':
            return kFive;
        case '6':
            return kSix;
        case '7':
            return kSeven;
        case '8':
            return kEight;
        case '9':
            return kNine;
        case 'A':
            return kA;
        case 'B':
            return kB;
        case 'C':
            return kC;
        case 'D':
            return kD;
        case 'E':
            return kE;
        case 'F':
            return kF;
        case 'G':
            return kG;
        case 'H':
            return kH;
        case 'I':
            return kI;
        case 'J':
            return kJ;
        case 'K':
            return kK;
        case 'L':
            return kL;
        case 'M':
            return kM;
        case 'N':
            return kN;
        case 'P':
            return kP;
        case 'Q':
            return kQ;
        case 'R':
            return kR;
        case 'T':
            return kT;
        case 'U':
            return kU;
        case 'V':
            return kV;
        case 'W':
            return kW;
        case 'X':
            return kX;
        case 'Y':
            return kY;
        case 'Z':
            return kZ;
        default:
            return {};
    }
}

void appendNumberLabel(int number, const GlyphBox& box, const Point3& at, const Point3& camera,
                       float cameraOffset, std::vector<LineVertex>& out) {
    // Sixteen characters are more than a 32-bit int needs: the longest, -2147483648, takes 11, so
    // the conversion cannot run out of room.
    std::array<char, 16> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    const auto count = static_cast<std::size_t>(end - digits.data());
    // One gap fewer than cells, since none follows the last digit. With the default box, 123 gives
    // (30 + 10) * 3 - 10 = 110 units.
    const float width = (box.width + box.spacing) * static_cast<float>(count) - box.spacing;
    // One matrix is made from the full width, so the digits turn and move together as one plane.
    const Mat4 place = labelTransform(at, camera, cameraOffset, {width, box.height, true, true});
    for (std::size_t i = 0; i < count; ++i) {
        // For 123 in the default box the cells start at 0, 40 and 80, and the last ends at 80 + 30
        // = 110, the full width. A minus sign adds no strokes yet still takes a cell.
        const float cell = static_cast<float>(i) * (box.width + box.spacing);
        for (const Stroke& s : glyphStrokes(digits[i])) {
            // The stroke's start, then its end: consecutive vertices form one line, so nothing may
            // be pushed between the two.
            out.push_back({place.transformPoint({cell + s.x0 * box.width, s.y0 * box.height, 0.0f}),
                           kLabelColour});
            out.push_back({place.transformPoint({cell + s.x1 * box.width, s.y1 * box.height, 0.0f}),
                           kLabelColour});
        }
    }
}

}  // namespace volarium
