// Per-object values live in a float texture, INSTANCE_TEXELS texels per object
// (see InstanceData in FrameData.h): the model matrix, its normal matrix,
// tint, then the values of the channels the game names (MaterialChannels):
// movement, the two accent colours, emission with the gauge level, skin.
// The vertex uv carries the material channel: x the part (see partOf), y a
// weight (sway, or the position along a reload gauge).

#define INSTANCE_TEXELS 13
#define TEXEL_TINT 7
#define TEXEL_MOVEMENT 8
#define TEXEL_ACCENT1 9
#define TEXEL_ACCENT2 10
#define TEXEL_EMISSION 11
#define TEXEL_SKIN 12
#define INSTANCE_ROW 1000

#define ANIMATION_NONE 0
#define ANIMATION_MOVEMENT 1
#define ANIMATION_WIND 2

uniform highp sampler2D u_instances;
uniform int u_instanceBase;
uniform int u_animation;

vec4 instanceTexel(int k) {
    int t = (u_instanceBase + gl_InstanceID) * INSTANCE_TEXELS + k;
    return texelFetch(u_instances, ivec2(t % INSTANCE_ROW, t / INSTANCE_ROW), 0);
}

mat4 instanceModel() {
    return mat4(instanceTexel(0), instanceTexel(1), instanceTexel(2), instanceTexel(3));
}

// A stable per-object phase, so neighbours do not move in step.
float instancePhase(mat4 model) { return dot(model[3].xz, vec2(0.73, 1.37)); }

// Movement = (amount 0..1, movement height, tilt in radians, tilt height).
// Moving, the body above the movement height waddles from side to side; the
// body above the tilt height leans forward or back about that height.
void bodyMotion(inout vec3 p, inout vec3 n, vec4 movement, float phase) {
    float swing = sin(u_time.x * 9.0 + phase);
    float above = max(p.y - movement.y, 0.0);
    p.x += swing * 0.14 * movement.x * above;
    p.y += abs(swing) * 0.05 * movement.x * step(0.0, above);
    if (p.y > movement.w) {
        float a = -movement.z;
        float c = cos(a), s = sin(a);
        vec2 yz = vec2(p.y - movement.w, p.z);
        p.y = movement.w + c * yz.x - s * yz.y;
        p.z = s * yz.x + c * yz.y;
        n.yz = vec2(c * n.y - s * n.z, s * n.y + c * n.z);
    }
}

// Trees and snowy branches bend with the wind; tips (weight 1) move most.
vec3 windOffset(vec3 worldPos, float weight, float phase) {
    float gust = 0.75 + 0.25 * sin(u_time.x * u_wind.w * 0.35 + phase);
    float flutter = sin(u_time.x * u_wind.w * 1.7 + worldPos.y * 1.3 + phase) * 0.15;
    return u_wind.xyz * (0.07 * weight * (gust + flutter));
}

// World position and normal of this vertex of this instance.
void instanceVertex(vec3 position, vec3 normal, float weight, out vec3 worldPos, out vec3 worldNormal) {
    mat4 model = instanceModel();
    float phase = instancePhase(model);
    vec3 p = position;
    vec3 n = normal;
    if (u_animation == ANIMATION_MOVEMENT) bodyMotion(p, n, instanceTexel(TEXEL_MOVEMENT), phase);
    vec4 world = model * vec4(p, 1.0);
    worldPos = world.xyz;
    if (u_animation == ANIMATION_WIND) worldPos += windOffset(worldPos, weight, phase);
    mat3 normalMatrix = mat3(instanceTexel(4).xyz, instanceTexel(5).xyz, instanceTexel(6).xyz);
    worldNormal = normalize(normalMatrix * n);
}
