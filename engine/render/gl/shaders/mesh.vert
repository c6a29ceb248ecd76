layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;

out vec3 v_worldPos;
out vec3 v_normal;
out vec3 v_albedo;
out vec3 v_emission;
out float v_fog;
flat out int v_part;
out vec4 v_shadowCoord;  // in the shadowed light's map, pushed off the surface

#define PART_PLAIN 0
#define PART_ACCENT1 1
#define PART_ACCENT2 2
#define PART_EMISSION 3
#define PART_SKIN 4
#define PART_GAUGE 5
#define PART_GLOW 6
#define PART_WATER 7

void main() {
    vec3 worldNormal;
    instanceVertex(a_position, a_normal, a_uv.y, v_worldPos, worldNormal);
    v_normal = worldNormal;

    vec4 tint = instanceTexel(TEXEL_TINT);
    vec3 albedo = a_color.rgb * tint.rgb;
    vec3 emission = vec3(0.0);
    int part = int(a_uv.x);
    if (part == PART_ACCENT1) {
        emission = instanceTexel(TEXEL_ACCENT1).rgb * 2.5;
        albedo *= 0.3;
    } else if (part == PART_ACCENT2) {
        emission = instanceTexel(TEXEL_ACCENT2).rgb * 2.5;
        albedo *= 0.3;
    } else if (part == PART_EMISSION) {
        emission = instanceTexel(TEXEL_EMISSION).rgb * 1.5;
    } else if (part == PART_SKIN) {
        vec4 skin = instanceTexel(TEXEL_SKIN);
        albedo = mix(albedo, skin.rgb, skin.w);
    } else if (part == PART_GAUGE) {
        // The gauge fills from its start (weight 0) to its end (weight 1).
        float filled = step(a_uv.y, instanceTexel(TEXEL_EMISSION).w + 0.001);
        emission = a_color.rgb * (0.15 + 1.6 * filled);
        albedo *= 0.4;
    } else if (part == PART_GLOW) {
        emission = a_color.rgb * 1.8;
    }
    v_part = part;
    v_albedo = albedo;
    v_emission = emission;
    v_fog = fogKeep(v_worldPos);
    // Light space is affine: working it out here and interpolating is exact.
    // Push along the normal, more on faces turned away from the light.
    int shadowed = int(u_counts.z);
    vec3 towards = shadowed >= 0 ? u_dirDirection[shadowed].xyz : vec3(0.0, 1.0, 0.0);
    float slope = 1.0 - clamp(dot(worldNormal, towards), 0.0, 1.0);
    v_shadowCoord = u_shadowMatrix * vec4(v_worldPos + worldNormal * (0.04 + 0.08 * slope), 1.0);
    gl_Position = u_viewProj * vec4(v_worldPos, 1.0);
}
