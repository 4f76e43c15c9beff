#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.h"

namespace engine {

class Texture;
class Group;

// A picture with several frames (the game uses two), all drawn at one size; frame 1 at start.
class FrameAnimation : public DisplayObject {
public:
    // Made inside `parent` (null: the stage), centred at (0, 0). Throws std::invalid_argument
    // for an empty list of files.
    static FrameAnimation& create(Group* parent, const std::vector<std::string>& files,
                                  double width, double height);
    FrameAnimation(std::vector<std::shared_ptr<Texture>> frames, double width, double height);

    // 1-based; a frame it does not have is reported on stderr and changes nothing.
    void showFrame(int frame);
    int frame() const { return frame_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    void draw(Renderer& renderer) const override;

private:
    std::vector<std::shared_ptr<Texture>> frames_;
    int frame_ = 1;
};

}  // namespace engine
