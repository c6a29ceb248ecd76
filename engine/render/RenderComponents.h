// The render module's data components in one include. A drawing backend reads
// them; headless runs leave them as data.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/FogVolume.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"

namespace frost {

// Makes Camera, Light, MeshRenderer, FogVolume, FogLight, PostProcessVolume and
// ReflectionProbe loadable from scene files (same names).
void registerRenderComponents();

}  // namespace frost
