/*
 * Holds a list of shared textures and draws one of them, chosen by a number that counts from 1.
 * The number is only stored when it is set; draw() reads it each time it runs.
 */
#include "engine/widgets/frame_animation.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/display/renderer.h"
#include "engine/display/texture.h"

namespace engine {

FrameAnimation& FrameAnimation::create(Group* parent, const std::vector<std::string>& files,
                                       double width, double height) {
    if (files.empty()) throw std::invalid_argument("FrameAnimation needs at least one picture");
    std::vector<std::shared_ptr<Texture>> frames;
    // Loaded before the object exists, so an exception here leaves the parent group as it was.
    for (const std::string& file : files) frames.push_back(display().texture(file));
    Group& into = parent ? *parent : display().stage();
    return into.adopt(std::make_unique<FrameAnimation>(std::move(frames), width, height));
}

FrameAnimation::FrameAnimation(std::vector<std::shared_ptr<Texture>> frames, double width, double height)
    : DisplayObject(width, height), frames_(std::move(frames)) {}

void FrameAnimation::showFrame(int frame) {
    // With two frames, 1 and 2 pass; 0 and 3 keep the current frame.
    if (frame < 1 || frame > frameCount()) {
        std::fprintf(stderr, "FrameAnimation \"%s\": no frame %d of %d\n", id().c_str(), frame, frameCount());
        return;
    }
    frame_ = frame;
}

void FrameAnimation::draw(Renderer& renderer) const {
    // The public constructor accepts an empty list, which create() refuses; index 0 would then be
    // out of range.
    if (frames_.empty()) return;
    renderer.drawPicture(frames_[static_cast<std::size_t>(frame_ - 1)].get(), *this);
}

}  // namespace engine
