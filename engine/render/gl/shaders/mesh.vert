layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;

out vec3 v_worldPos;
out vec3 v_normal;
out vec3 v_albedo;
out vec3 v_emission;

#define PART_PLAIN 0
#define PART_XMAS1 1
#define PART_XMAS2 2
#define PART_EMISSION 3
#define PART_SKIN 4
#define PART_GAUGE 5
#define PART_GLOW 6

void main() {
    vec3 worldNormal;
    instanceVertex(a_position, a_normal, a_uv.y, v_worldPos, worldNormal);
    v_normal = worldNormal;

    vec4 tint = instanceTexel(4);
    vec3 albedo = a_color.rgb * tint.rgb;
    vec3 emission = vec3(0.0);
    int part = int(a_uv.x);
    if (part == PART_XMAS1) {
        emission = instanceTexel(6).rgb * 2.0;
        albedo *= 0.3;
    } else if (part == PART_XMAS2) {
        emission = instanceTexel(7).rgb * 2.0;
        albedo *= 0.3;
    } else if (part == PART_EMISSION) {
        emission = instanceTexel(8).rgb * 1.5;
    } else if (part == PART_SKIN) {
        vec4 skin = instanceTexel(9);
        albedo = mix(albedo, skin.rgb, skin.w);
    } else if (part == PART_GAUGE) {
        // The gauge fills from its start (weight 0) to its end (weight 1).
        float filled = step(a_uv.y, instanceTexel(8).w + 0.001);
        emission = a_color.rgb * (0.15 + 1.6 * filled);
        albedo *= 0.4;
    } else if (part == PART_GLOW) {
        emission = a_color.rgb * 1.8;
    }
    v_albedo = albedo;
    v_emission = emission;
    gl_Position = u_viewProj * vec4(v_worldPos, 1.0);
}
