/*
 * Turns a recorded frame into calls on the renderer: the record says where flyers and predators
 * are, the look how they are dressed. Drawing fetches a flyer's sprite by index, building it if
 * missing and rebuilding it if its serial belongs to another flyer. A change of shape or mode
 * otherwise leaves built flyer meshes alone; the idle pass replaces them one per call, and a
 * cursor marks how far it has come. Lighting is taken to be on when a draw begins, and is on again
 * when it ends.
 */
#include "gfx/frame_drawing.h"

#include <algorithm>
#include <string>

#include "gfx/hunt_marks.h"
#include "gfx/number_label.h"
#include "land/landscape.h"

namespace volarium {

// The wanted size divided by this gives the mesh's scale: a tetrahedron wanted at 13.78 is scaled
// by 13.78 / 6.89 = 2. The fallback of 1 keeps the division defined for a value outside the enum.
float meshBaseSizeOf(MeshType type) {
    switch (type) {
        case MeshType::Tetrahedron:
            return 6.89f;
        case MeshType::SmallBird:
            return 7.99f;
        case MeshType::AnimatedBird:
            return 7.34f;
    }
    return 1.0f;
}

namespace {

FlyerPart bodyPartOf(MeshType type) {
    switch (type) {
        case MeshType::Tetrahedron:
            return FlyerPart::Tetrahedron;
        case MeshType::AnimatedBird:
            return FlyerPart::AnimatedBody;
        case MeshType::SmallBird:
            break;
    }
    return FlyerPart::SmallBird;
}

bool isUnlit(DrawMode mode) {
    return mode == DrawMode::Points || mode == DrawMode::Wireframe || mode == DrawMode::UnlitFlat;
}

}  // namespace

// Held by pointer in sprites_, so its address stays put when the vector grows: the wings and label
// keep the address of `body` as their parent. `body` is declared first so that it is destroyed
// after them.
struct FrameDrawer::Sprite {
    SceneObject body;
    std::unique_ptr<SceneObject> firstWing;  ///< the +x wing of the animated bird
    std::unique_ptr<SceneObject> secondWing;
    std::unique_ptr<NumberLabel> label;
    MeshType shape = MeshType::SmallBird;
    std::uint64_t serial = 0;  ///< the flyer it was built for
};

FrameDrawer::FrameDrawer(SceneRenderer& renderer) : renderer_(&renderer) {}

// Defined here, where Sprite and NumberLabel are complete, as their unique_ptrs need for deletion.
FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::release() {
    sprites_.clear();
    predatorBody_.releaseDisplayList();
    predatorLabels_.clear();
    nextRebuild_ = 0;
    landscapeList_.reset();
}

MeshType FrameDrawer::shapeOf(int index, const FlockLook& look) const {
    const auto i = static_cast<std::size_t>(index);
    // A negative index converts to a huge unsigned one, so it too gets the look's shape.
    return i < sprites_.size() ? sprites_[i]->shape : look.meshType;
}

// A missing index is reached by appending sprites one at a time: index 2 on an empty vector builds
// 0, 1 and 2, numbered 1, 2 and 3. Those passed over keep serial 0 and are rebuilt when a pose
// with another serial claims them.
FrameDrawer::Sprite& FrameDrawer::spriteFor(const FlyerPose& pose, const FlockLook& look) {
    const auto at = static_cast<std::size_t>(pose.index);
    if (at < sprites_.size() && sprites_[at]->serial != pose.serial) {
        // Another flyer than the one this was built for: it takes the look of its day.
        buildMesh(*sprites_[at], look);
        sprites_[at]->serial = pose.serial;
    }
    while (sprites_.size() <= at) {
        auto sprite = std::make_unique<Sprite>();
        const int number = static_cast<int>(sprites_.size()) + 1;
        sprite->label =
            std::make_unique<NumberLabel>(std::to_string(number), GlyphBox{}, true, true);
        // The label takes its place from the body, so drawFlyer sets no position on it.
        sprite->label->setParent(&sprite->body);
        sprite->label->setDisplayList(
            DrawList(*renderer_, renderer_->compileLabel(*sprite->label)));
        buildMesh(*sprite, look);
        if (!rebuildLook_) {
            rebuildLook_ = {look.drawMode, look.meshType};
        }
        // Built in the look of its day: a rebuild that has caught up need not come back to it.
        if (nextRebuild_ == static_cast<int>(sprites_.size())) {
            // With 5 sprites and the cursor at 5, both move to 6. A cursor at 3 stays there, since
            // sprites 3 and 4 still wait for their turn.
            ++nextRebuild_;
        }
        sprites_.push_back(std::move(sprite));
    }
    Sprite& sprite = *sprites_[at];
    sprite.serial = pose.serial;
    return sprite;
}

// Wings stay null for shapes without them, which is how drawFlyer knows there are none to draw.
// The label is left alone, since its number follows the index and not the look.
void FrameDrawer::buildMesh(Sprite& sprite, const FlockLook& look) {
    sprite.firstWing.reset();
    sprite.secondWing.reset();
    sprite.body.releaseDisplayList();
    sprite.body.setDisplayList(DrawList(
        *renderer_, renderer_->compileFlyerPart(bodyPartOf(look.meshType), look.drawMode)));
    sprite.shape = look.meshType;
    if (look.meshType == MeshType::AnimatedBird) {
        const auto makeWing = [&](FlyerPart part) {
            return std::make_unique<SceneObject>(
                &sprite.body,
                DrawList(*renderer_, renderer_->compileFlyerPart(part, look.drawMode)));
        };
        sprite.firstWing = makeWing(FlyerPart::AnimatedFirstWing);
        sprite.secondWing = makeWing(FlyerPart::AnimatedSecondWing);
    }
}

bool FrameDrawer::rebuildPending(const FlockLook& look) const {
    // An empty rebuildLook_ differs from any pair, so this is true until a first sprite or idle
    // pass has set it.
    return rebuildLook_ != std::pair{look.drawMode, look.meshType} || nextRebuild_ < meshCount();
}

void FrameDrawer::rebuildNextMesh(const FlockLook& look) {
    const std::pair<DrawMode, MeshType> wanted{look.drawMode, look.meshType};
    if (rebuildLook_ != wanted) {
        rebuildLook_ = wanted;
        // A change halfway starts over: with 40 of 100 flyers done, those 40 are built once more
        // for the newer look.
        nextRebuild_ = 0;
    }
    if (nextRebuild_ < meshCount()) {
        buildMesh(*sprites_[static_cast<std::size_t>(nextRebuild_)], look);
        ++nextRebuild_;
    }
}

void FrameDrawer::draw(const FrameRecord& record, const FlockLook& look) {
    if (record.renderPass) {
        // A flyer taken off the flock takes its meshes with it: one made again in its place is
        // built in the look of its day.
        if (sprites_.size() > record.flyers.size()) {
            // The cursor must not pass the number of sprites: cutting 10 sprites to 6 brings a
            // cursor of 9 down to 6, which counts as caught up.
            sprites_.resize(record.flyers.size());
            nextRebuild_ = std::min(nextRebuild_, meshCount());
        }
        if (record.landscape != nullptr) {
            drawLandscape(*record.landscape);
        }
    }
    // Unlit modes draw the whole flock, its labels and lines unlit: one switch for all.
    const bool unlit = isUnlit(look.drawMode);
    if (unlit) {
        renderer_->setLighting(false);
    }
    for (const FlyerPose& pose : record.flyers) {
        renderer_->loadName(pose.index);
        drawFlyer(pose, look, record.renderPass);
        for (int k = 0; k < pose.lineCount; ++k) {
            const RecordedLine& line = record.lines[static_cast<std::size_t>(pose.firstLine + k)];
            renderer_->drawLine(line.from, line.to, line.colour);
        }
        if (record.renderPass) {
            drawWindArrow(*renderer_, pose.position, pose.wind);
        }
    }
    if (record.renderPass) {
        drawPredators(record, look);
        catchMarks_.update(record);
        catchMarks_.draw(*renderer_, look.size);
    }
    if (unlit) {
        renderer_->setLighting(true);
    }
}

// One dart object serves the whole list: its position, direction and colour are set afresh for
// each predator just before it is drawn.
void FrameDrawer::drawPredators(const FrameRecord& record, const FlockLook& look) {
    if (record.predators.empty()) {
        return;
    }
    // A zero list means none has been compiled since the start or since release(). A change of
    // mode is taken up here at once, without waiting for the idle pass.
    if (predatorBody_.displayList() == 0 || predatorMode_ != look.drawMode) {
        predatorBody_.setDisplayList(DrawList(
            *renderer_, renderer_->compileFlyerPart(FlyerPart::Tetrahedron, look.drawMode)));
        predatorMode_ = look.drawMode;
    }
    const float k = kPredatorScale * look.size / meshBaseSizeOf(MeshType::Tetrahedron);
    predatorBody_.setScale({k, k, k});
    // Without this the darts would carry the last flyer's name.
    renderer_->loadName(kNoFlyer);
    for (std::size_t i = 0; i < record.predators.size(); ++i) {
        const PredatorPose& p = record.predators[i];
        const Point3& c = p.attacking ? kAttackingPredatorColour : kPredatorColour;
        predatorBody_.setPosition(p.position);
        predatorBody_.setDirection(p.direction, 0.0f);
        predatorBody_.setColour(c.x, c.y, c.z);
        renderer_->drawObject(predatorBody_);
        if (p.attacking) {
            renderer_->drawLine(p.position, p.target, kAttackLineColour);
        }
        if (look.numbering != NumberingMode::None) {
            drawPredatorNumber(i, p, look);
        }
    }
}

// Labels are made on demand and kept when the number of predators falls, as their text and size
// depend on the index alone.
void FrameDrawer::drawPredatorNumber(std::size_t i, const PredatorPose& p, const FlockLook& look) {
    // Numbered from 1 as the camera's Follow Predator names them, in glyphs as much larger than
    // a flyer's as the dart is, and in the flyers' white, which the red dart behind sets off.
    while (predatorLabels_.size() <= i) {
        const GlyphBox flyers;
        const GlyphBox box{kPredatorScale * flyers.width, kPredatorScale * flyers.height,
                           kPredatorScale * flyers.spacing};
        auto label = std::make_unique<NumberLabel>(std::to_string(predatorLabels_.size() + 1), box,
                                                   true, true);
        label->setDisplayList(DrawList(*renderer_, renderer_->compileLabel(*label)));
        predatorLabels_.push_back(std::move(label));
    }
    NumberLabel& label = *predatorLabels_[i];
    label.setPosition(p.position);
    label.setLookAtTarget(look.camera);
    label.setCameraOffset(kPredatorScale * look.size);
    // In an unlit mode draw() has already switched lighting off for the whole pass; switching it
    // on here would light the darts and marks still to come.
    const bool lit = !isUnlit(look.drawMode);
    if (lit) {
        renderer_->setLighting(false);
    }
    renderer_->drawLabel(label);
    if (lit) {
        renderer_->setLighting(true);
    }
}

// The body is posed and drawn first because the wings and the label are placed through it.
void FrameDrawer::drawFlyer(const FlyerPose& pose, const FlockLook& look, bool renderPass) {
    Sprite& sprite = spriteFor(pose, look);
    const Point3 c = pose.index == look.hovered ? kHighlightColour
                     : pose.alarmed             ? alarmedColour(look.colour)
                                                : look.colour;
    // The sprite's own shape counts, not the look's, since the idle pass may not have reached it
    // yet: at size 7.34 a remaining small bird is scaled by 7.34 / 7.99, about 0.92, and by 1 once
    // it is an animated bird.
    const float k = look.size / meshBaseSizeOf(sprite.shape);
    const Point3 scale{k, k, k};

    sprite.body.setPosition(pose.position);
    sprite.body.setDirection(pose.direction, 0.0f);
    sprite.body.setScale(scale);
    sprite.body.setColour(c.x, c.y, c.z);
    renderer_->drawObject(sprite.body);
    // The wings mirror each other: a wingRoll of 30 turns the first by 30 and the second by -30.
    float roll = pose.wingRoll;
    for (SceneObject* wing : {sprite.firstWing.get(), sprite.secondWing.get()}) {
        if (wing != nullptr) {
            wing->setDirection({0.0f, 0.0f, 1.0f}, roll);
            wing->setScale(scale);
            wing->setColour(c.x, c.y, c.z);
            renderer_->drawObject(*wing);
        }
        roll = -roll;
    }

    const bool numbered =
        look.numbering == NumberingMode::Full ||
        (look.numbering == NumberingMode::MouseOver && look.hovered == pose.index);
    if (renderPass && numbered) {
        const bool lit = !isUnlit(look.drawMode);
        if (lit) {
            renderer_->setLighting(false);
        }
        sprite.label->setLookAtTarget(look.camera);
        sprite.label->setCameraOffset(look.size);
        renderer_->drawLabel(*sprite.label);
        if (lit) {
            renderer_->setLighting(true);
        }
    }
}

void FrameDrawer::drawLandscape(const Landscape& landscape) {
    // A list emptied by release() is compiled again even if the stale count has not moved.
    if (!landscapeList_ || landscapeStaleCount_ != landscape.staleCount()) {
        landscapeList_ = DrawList(*renderer_, renderer_->compileLandscape(landscape));
        landscapeStaleCount_ = landscape.staleCount();
    }
    // If compiling gave no list, the landscape is drawn as one that asks for immediate drawing.
    renderer_->drawLandscape(landscape, landscapeList_.id(),
                             landscape.drawsImmediately() || !landscapeList_);
}

}  // namespace volarium
