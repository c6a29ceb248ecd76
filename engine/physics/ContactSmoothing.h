// Private to engine/physics: how contacts are made and combined. Restitution
// combines by the larger, friction by the mean; contacts on the inner edges of
// meshes and height fields take the surface's normal, and a sphere's contact
// is made to agree with that normal.
#pragma once

namespace frost::detail {

// Sets Bullet's process-wide contact callbacks (the same for every world).
void installContactSmoothing();

}  // namespace frost::detail
