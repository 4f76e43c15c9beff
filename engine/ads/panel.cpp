/*
 * Draws the panel as one filled rectangle around its content centre.
 */
#include "engine/ads/panel.h"

#include "engine/display/renderer.h"

namespace engine::ads {

void Panel::draw(Renderer& renderer) const {
    renderer.fillRect(contentCentreX(), contentCentreY(), width(), height(), color_);
}

}  // namespace engine::ads
