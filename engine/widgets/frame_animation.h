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
    static FrameAnimation& create(Group* parent, const std::vector<std::string>& files,
                                  double width, double height);
    FrameAnimation(std::vector<std::shared_ptr<Texture>> frames, double width, double height);

    void showFrame(int frame);  // 1-based
    int frame() const { return frame_; }
    void draw(Renderer& renderer) const override;

private:
    std::vector<std::shared_ptr<Texture>> frames_;
    int frame_ = 1;
};

}  // namespace engine
