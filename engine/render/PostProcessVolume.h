// Post-processing settings blended in by `weight` (0..1). A global volume
// applies everywhere; the others apply inside their object's unit box.
// Each effect counts only while its own `enabled` is set.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace frost {

class PostProcessVolume : public Component {
  public:
    struct Bloom {
        bool enabled = false;
        float intensity = 0.0f;
        float threshold = 0.9f;
        bool highQualityFiltering = false;
        void reflect(Fields& f);
    };
    struct ChromaticAberration {
        bool enabled = false;
        float intensity = 0.0f;  // 0..1
        void reflect(Fields& f);
    };
    struct DepthOfField {
        bool enabled = false;
        float focusDistance = 10.0f;  // world units
        float focalLength = 50.0f;    // mm
        float aperture = 5.6f;        // f-stops
        void reflect(Fields& f);
    };

    struct ColorGrading {
        bool enabled = false;
        float postExposure = 0.0f;  // stops
        float contrast = 0.0f;      // -1..1
        float saturation = 0.0f;    // -1..1
        Color colorFilter = Color::white();
        void reflect(Fields& f);
    };
    struct Vignette {
        bool enabled = false;
        float intensity = 0.0f;  // 0..1: how dark the corners get
        void reflect(Fields& f);
    };

    bool isGlobal = true;
    float weight = 1.0f;
    float priority = 0.0f;  // higher wins where volumes overlap
    Bloom bloom;
    ChromaticAberration chromaticAberration;
    DepthOfField depthOfField;
    ColorGrading colorGrading;
    Vignette vignette;

    void reflect(Fields& f) override;
};

}  // namespace frost
