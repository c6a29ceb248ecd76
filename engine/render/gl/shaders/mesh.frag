in vec3 v_worldPos;
in vec3 v_normal;
in vec3 v_albedo;
in vec3 v_emission;
in float v_fog;
flat in int v_part;
in vec4 v_shadowCoord;

uniform highp sampler2DShadow u_shadowMap;
uniform mediump samplerCube u_probe;
uniform float u_reflection;
uniform float u_gloss;
uniform float u_rim;
uniform float u_sparkle;
uniform float u_silhouette;

out vec4 o_color;

#define PART_WATER 7
#define PART_RIBBON 8

// What a mirror would show along `r`: the probe's cube when one is bound, else
// the sky's gradient (or nothing, for surfaces that only reflect probes).
vec3 reflected(vec3 r, float skyFallback) {
    if (u_probeInfo.x > 0.5) return texture(u_probe, r).rgb;
    return skyGradient(vec3(r.x, max(r.y, 0.02), r.z)) * skyFallback;
}

float shadowFactor() {
    float texel = u_time.y;
    vec3 c = v_shadowCoord.xyz / v_shadowCoord.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // One filtered tap compares a 2 × 2 block; on high quality four of them
    // soften the edge over sixteen texels.
    if (u_time.w < 2.0) return texture(u_shadowMap, c);
    float sum = texture(u_shadowMap, c + vec3(texel, texel, 0.0));
    sum += texture(u_shadowMap, c + vec3(-texel, texel, 0.0));
    sum += texture(u_shadowMap, c + vec3(texel, -texel, 0.0));
    sum += texture(u_shadowMap, c + vec3(-texel, -texel, 0.0));
    return sum * 0.25;
}

// Gentle swell on open water: the slope of a few crossing waves.
vec3 waterNormal(vec3 p) {
    float t = u_time.x;
    vec2 q = p.xz;
    vec2 slope = vec2(0.0);
    slope += vec2(0.8, 0.6) * cos(dot(q, vec2(0.8, 0.6)) * 0.45 + t * 0.9) * 0.05;
    slope += vec2(-0.3, 0.95) * cos(dot(q, vec2(-0.3, 0.95)) * 0.8 + t * 1.3) * 0.035;
    slope += vec2(0.95, -0.3) * cos(dot(q, vec2(0.95, -0.3)) * 1.7 + t * 2.1) * 0.02;
    return normalize(vec3(-slope.x, 1.0, -slope.y));
}

void main() {
    if (u_silhouette > 0.5) {
        // Where something hides the player: a flat, cool outline of him.
        o_color = vec4(encodeColor(vec3(0.25, 0.55, 1.0)), 0.45);
        return;
    }
    vec3 n = normalize(v_normal);
    vec3 viewDir = normalize(u_cameraPos.xyz - v_worldPos);
    bool water = v_part == PART_WATER;
    // The swell fades with distance, before it would shimmer into stripes.
    if (water) n = normalize(mix(waterNormal(v_worldPos), vec3(0.0, 1.0, 0.0),
                                 smoothstep(15.0, 90.0, length(v_worldPos - u_cameraPos.xyz))));
    vec3 light = ambientLight(n);
    vec3 specular = vec3(0.0);
    int dirCount = int(u_counts.x);
    for (int i = 0; i < dirCount; ++i) {
        vec3 l = u_dirDirection[i].xyz;
        float ndl = clamp(dot(n, l) * 0.9 + 0.1, 0.0, 1.0);
        float shadow = 1.0;
        if (float(i) == u_counts.z) shadow = mix(1.0, shadowFactor(), u_counts.w);
        vec3 sunColor = u_dirColor[i].rgb;
        // Snow stays white under a low orange sun rather than turning to sand.
        sunColor = mix(sunColor, vec3(dot(sunColor, vec3(0.3, 0.5, 0.2))), 0.45 * u_sparkle);
        vec3 c = sunColor * shadow;
        light += c * ndl;
        // Shadows on snow take the blue of the open sky.
        light += sunColor * (1.0 - shadow) * ndl * vec3(0.06, 0.11, 0.24) * u_sparkle;
        if (u_sparkle > 0.0 && shadow > 0.5) {
            // A few crystals catch the light, changing as the eye moves.
            vec3 cell = floor(v_worldPos * 30.0);
            float glint = step(0.997, hash13(cell + floor(viewDir * 24.0)));
            specular += c * glint * u_sparkle * clamp(dot(n, l) * 2.0, 0.0, 1.0);
        }
        vec3 h = normalize(l + viewDir);
        specular += c * (u_gloss * pow(clamp(dot(n, h), 0.0, 1.0), 8.0 + 56.0 * u_gloss) * step(0.0, dot(n, l)));
    }
    light += pointLights(v_worldPos, n, 0.2);
    // A cool rim keeps silhouettes readable at night.
    float rim = pow(1.0 - clamp(dot(n, viewDir), 0.0, 1.0), 3.0);
    light += u_ambientUp.rgb * rim * u_rim;
    vec3 color = v_albedo * light + specular + v_emission;
    float fresnel = 0.04 + 0.96 * pow(1.0 - clamp(dot(n, viewDir), 0.0, 1.0), 5.0);
    vec3 r = reflect(-viewDir, n);
    // Ice and satin ribbons mirror the probe's surroundings, more at a glancing look.
    float mirror = v_part == PART_RIBBON ? max(u_reflection, 0.45) : u_reflection;
    if (mirror > 0.0 && u_probeInfo.x > 0.5 && !water)
        color = mix(color, reflected(r, 0.0), mirror * (0.3 + 0.7 * fresnel));
    if (water) {
        // The sky (or the probe) in the swell, more of it at a glancing look,
        // and far out the sea fades into the haze under the horizon.
        color = mix(color, reflected(vec3(r.x, max(r.y, 0.02), r.z), 1.0), fresnel * 0.55);
        vec3 d = -viewDir;
        float far = smoothstep(90.0, 390.0, length(v_worldPos - u_cameraPos.xyz));
        color = mix(color, skyGradient(vec3(d.x, -0.001, d.z)), far);
    }
    o_color = vec4(encodeColor(applyFog(color, v_fog, fogVolumes(v_worldPos))), 1.0);
}
