// Shared by every program: the per-frame block, colour encoding, fog and the
// ambient harmonics. The C++ side mirrors FrameBlock in FrameData.h.

#define MAX_POINT_LIGHTS 32
#define MAX_FOG_VOLUMES 4

layout(std140) uniform FrameBlock {
    mat4 u_viewProj;
    mat4 u_invViewProj;
    mat4 u_shadowMatrix;
    mat4 u_fogVolumeToLocal[MAX_FOG_VOLUMES];  // world to each fog volume's unit cube
    vec4 u_cameraPos;
    vec4 u_cameraRight;
    vec4 u_cameraUp;
    vec4 u_sh[9];
    vec4 u_dirDirection[2];   // towards the light
    vec4 u_dirColor[2];       // rgb × intensity
    vec4 u_pointPosition[MAX_POINT_LIGHTS];  // xyz, w = range
    vec4 u_pointColor[MAX_POINT_LIGHTS];     // rgb × intensity
    vec4 u_counts;            // directional lights, point lights, shadowed light (-1: none), shadow strength
    vec4 u_fogColor;
    vec4 u_fogParams;         // mode (0 off, 1 linear, 2 exp, 3 exp²), density, start, end
    vec4 u_wind;              // "TwistWindDirection" xyz, "TwistWindScale"
    vec4 u_time;              // "AnimationTime", shadow texel size, ambient intensity, shadow taps
    vec4 u_sunGlobal;         // "_SunColor": rgb, intensity
    vec4 u_skySunColor;
    vec4 u_skyMoonColor;
    vec4 u_skySunDirection;
    vec4 u_skyMoonDirection;
    vec4 u_skyStars;          // axis, angle in degrees
    vec4 u_skyClouds;         // intensity, scale
    vec4 u_skyCloudOffset;
    vec4 u_fogVolume[MAX_FOG_VOLUMES];        // lit fog colour, extinction per unit
    vec4 u_fogVolumeCamera[MAX_FOG_VOLUMES];  // the camera in the unit cube, noise strength
    vec4 u_fogVolumeNoise[MAX_FOG_VOLUMES];   // noise drift, 1 / noise size
    vec4 u_ambientUp;         // the ambient light on an upward face
    vec4 u_effects;           // fog volumes in use, linear output (the post pass applies the curve)
    vec4 u_probeInfo;         // x: a reflection probe's cube is bound (1)
};

float hash13(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

// Second-order harmonics, cosine-weighted like SphericalHarmonics::evaluate.
vec3 ambientLight(vec3 n) {
    const float c0 = 0.282095 * 3.14159265;
    const float c1 = 0.488603 * 2.09439510;
    const float c2 = 1.092548 * 0.78539816;
    const float c3 = 0.315392 * 0.78539816;
    const float c4 = 0.546274 * 0.78539816;
    vec3 sum = u_sh[0].rgb * c0;
    sum += u_sh[1].rgb * (c1 * n.y) + u_sh[2].rgb * (c1 * n.z) + u_sh[3].rgb * (c1 * n.x);
    sum += u_sh[4].rgb * (c2 * n.x * n.y) + u_sh[5].rgb * (c2 * n.y * n.z);
    sum += u_sh[6].rgb * (c3 * (3.0 * n.z * n.z - 1.0));
    sum += u_sh[7].rgb * (c2 * n.x * n.z) + u_sh[8].rgb * (c4 * (n.x * n.x - n.y * n.y));
    return max(sum, vec3(0.0)) * u_time.z;
}

// Smooth falloff that reaches zero at the light's range.
float pointAttenuation(float distance, float range) {
    float r = distance / max(range, 0.001);
    float edge = clamp(1.0 - r * r * r * r, 0.0, 1.0);
    return edge * edge / (1.0 + distance * distance);
}

vec3 pointLights(vec3 position, vec3 n, float wrap) {
    vec3 sum = vec3(0.0);
    int count = int(u_counts.y);
    for (int i = 0; i < count; ++i) {
        vec3 toLight = u_pointPosition[i].xyz - position;
        float range = u_pointPosition[i].w;
        float d2 = dot(toLight, toLight);
        if (d2 >= range * range) continue;  // most lights are out of reach of most of the screen
        float d = sqrt(d2);
        float ndl = clamp((dot(n, toLight / max(d, 1e-4)) + wrap) / (1.0 + wrap), 0.0, 1.0);
        sum += u_pointColor[i].rgb * (ndl * pointAttenuation(d, range));
    }
    return sum;
}

float valueNoise3(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = mix(hash13(i), hash13(i + vec3(1, 0, 0)), f.x);
    float b = mix(hash13(i + vec3(0, 1, 0)), hash13(i + vec3(1, 1, 0)), f.x);
    float c = mix(hash13(i + vec3(0, 0, 1)), hash13(i + vec3(1, 0, 1)), f.x);
    float d = mix(hash13(i + vec3(0, 1, 1)), hash13(i + vec3(1, 1, 1)), f.x);
    return mix(mix(a, b, f.y), mix(c, d, f.y), f.z);
}

// The fog volumes between the camera and a point: rgb is the light they add,
// a how much of the point shows through. Each volume thins and thickens with
// noise drifting on its wind, and glows around the lights inside it.
vec4 fogVolumes(vec3 position) {
    vec3 added = vec3(0.0);
    float keep = 1.0;
    int count = int(u_effects.x);
    vec3 eye = u_cameraPos.xyz;
    float d = length(position - eye);
    for (int i = 0; i < count; ++i) {
        vec3 a = u_fogVolumeCamera[i].xyz;
        vec3 b = (u_fogVolumeToLocal[i] * vec4(position, 1.0)).xyz;
        vec3 ray = b - a;
        vec3 inv = (step(0.0, ray) * 2.0 - 1.0) / max(abs(ray), vec3(1e-6));
        vec3 t0 = (vec3(-0.5) - a) * inv, t1 = (vec3(0.5) - a) * inv;
        vec3 lo = min(t0, t1), hi = max(t0, t1);
        float enter = max(max(lo.x, lo.y), max(lo.z, 0.0));
        float leave = min(min(hi.x, hi.y), min(hi.z, 1.0));
        if (leave <= enter) continue;
        float strength = u_fogVolumeCamera[i].w;
        float thickness = 1.0;
        vec3 from = mix(eye, position, enter), to = mix(eye, position, leave);
        if (strength > 0.0) {
            vec3 drift = u_fogVolumeNoise[i].xyz;
            float k = u_fogVolumeNoise[i].w;
            float n = valueNoise3((mix(from, to, 0.3) - drift) * k) + valueNoise3((mix(from, to, 0.7) - drift) * k);
            thickness = max(0.0, 1.0 + strength * 0.5 * (n - 1.0) * 2.0);
        }
        float survive = exp(-u_fogVolume[i].w * thickness * (leave - enter) * d);
        vec3 middle = mix(from, to, 0.5);
        vec3 glow = pointLights(middle, normalize(eye - middle), 1.0) * 0.5;
        added += (u_fogVolume[i].rgb + glow) * (1.0 - survive) * keep;
        keep *= survive;
    }
    return vec4(added, keep);
}

// How much survives the engine's distance fog. It changes slowly across a
// face: vertex shaders work it out, fragments blend.
float fogKeep(vec3 position) {
    float mode = u_fogParams.x;
    float keep = 1.0;
    if (mode > 0.5) {
        float d = length(position - u_cameraPos.xyz);
        if (mode < 1.5) {
            keep = clamp((u_fogParams.w - d) / max(u_fogParams.w - u_fogParams.z, 1e-4), 0.0, 1.0);
        } else if (mode < 2.5) {
            keep = exp(-u_fogParams.y * d);
        } else {
            float k = u_fogParams.y * d;
            keep = exp(-k * k);
        }
    }
    return keep;
}

vec3 applyFog(vec3 color, float distanceKeep, vec4 volumes) {
    color = mix(u_fogColor.rgb, color, distanceKeep);
    return color * volumes.a + volumes.rgb;
}

// The sky's day and night gradients by the sun's height, with the dusk glow
// towards the sun and, below the horizon, the haze over the sea.
vec3 skyGradient(vec3 d) {
    vec3 sunDir = u_skySunDirection.xyz;
    vec3 moon = u_skyMoonColor.rgb * u_skyMoonColor.a;
    float day = smoothstep(-0.12, 0.3, sunDir.y);
    float dusk = clamp(1.0 - abs(sunDir.y) * 3.5, 0.0, 1.0) * step(0.0, sunDir.y + 0.2);
    float toHorizon = pow(1.0 - clamp(d.y, 0.0, 1.0), 3.0);
    vec3 zenith = mix(vec3(0.004, 0.008, 0.028), vec3(0.13, 0.32, 0.78), day);
    vec3 horizon = mix(vec3(0.025, 0.04, 0.09), vec3(0.62, 0.76, 0.93), day);
    horizon += moon * 0.04 * (1.0 - day);
    float towardsSun = pow(clamp(dot(normalize(vec3(d.x, 0.0, d.z) + 1e-4), normalize(vec3(sunDir.x, 0.0, sunDir.z) + 1e-4)), 0.0, 1.0), 2.0);
    horizon = mix(horizon, u_skySunColor.rgb * vec3(1.0, 0.55, 0.3), dusk * (0.35 + 0.5 * towardsSun));
    vec3 color = mix(zenith, horizon, toHorizon);
    return mix(color, horizon * 0.8, smoothstep(0.0, -0.15, d.y));
}

// Linear light to the display: a filmic curve on the brightest channel, so
// bright festive colours stay saturated instead of washing out to white,
// then gamma.
vec3 tonemap(vec3 linear) {
    vec3 x = max(linear, vec3(0.0));
    float m = max(max(x.r, x.g), x.b);
    float mapped = clamp((m * (2.51 * m + 0.03)) / (m * (2.43 * m + 0.59) + 0.14), 0.0, 1.0);
    return pow(x * (mapped / max(m, 1e-5)), vec3(1.0 / 2.2));
}

// What a scene program writes: the display colour, or linear light when the
// post pass takes it from here.
vec3 encodeColor(vec3 linear) { return u_effects.y > 0.5 ? max(linear, vec3(0.0)) : tonemap(linear); }
