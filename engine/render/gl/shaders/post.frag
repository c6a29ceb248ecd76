// The scene's linear picture to the display: edge anti-aliasing, depth of
// field, chromatic aberration, bloom, exposure and the filmic curve, colour
// grading and the vignette; sampled with filtering, so a picture drawn below
// full size is upsampled here too.
in vec2 v_ndc;
out vec4 o_color;

uniform sampler2D u_scene;
uniform sampler2D u_depth;
uniform sampler2D u_bloom;
uniform vec4 u_post0;  // fxaa, bloom intensity, chromatic aberration, vignette
uniform vec4 u_post1;  // exposure, contrast, saturation, depth of field on
uniform vec4 u_post2;  // colour filter rgb
uniform vec4 u_dof;    // focus distance, lens factor (blur in pixels per unit of 1/depth), near, far

float luma(vec3 c) { return dot(tonemap(c), vec3(0.299, 0.587, 0.114)); }

// Edges by the local contrast of the curve's brightness, blended along them.
vec3 antiAliased(vec2 uv, vec2 texel) {
    vec3 m = texture(u_scene, uv).rgb;
    float lm = luma(m);
    float ln = luma(texture(u_scene, uv + vec2(0.0, texel.y)).rgb);
    float ls = luma(texture(u_scene, uv - vec2(0.0, texel.y)).rgb);
    float le = luma(texture(u_scene, uv + vec2(texel.x, 0.0)).rgb);
    float lw = luma(texture(u_scene, uv - vec2(texel.x, 0.0)).rgb);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float hi = max(lm, max(max(ln, ls), max(le, lw)));
    if (hi - lo < max(0.04, hi * 0.15)) return m;
    vec2 dir = vec2(-(ln - ls), le - lw);
    float reduce = max((ln + ls + le + lw) * 0.03, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * texel;
    vec3 a = 0.5 * (texture(u_scene, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(u_scene, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(u_scene, uv - dir * 0.5).rgb + texture(u_scene, uv + dir * 0.5).rgb);
    float lb = luma(b);
    return (lb < lo || lb > hi) ? a : b;
}

float viewDepth(vec2 uv) {
    float z = texture(u_depth, uv).r * 2.0 - 1.0;
    float n = u_dof.z, f = u_dof.w;
    return 2.0 * n * f / (f + n - z * (f - n));
}

vec3 depthOfField(vec2 uv, vec2 texel, vec3 sharp) {
    float d = viewDepth(uv);
    float blur = clamp(u_dof.y * abs(1.0 / u_dof.x - 1.0 / d), 0.0, 6.0);
    if (blur < 0.5) return sharp;
    vec3 sum = sharp;
    float count = 1.0;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.785398;
        vec2 offset = vec2(cos(a), sin(a)) * blur * texel;
        // Nearer sharp things do not bleed into what lies behind them.
        float w = viewDepth(uv + offset) < d - 1.0 ? 0.3 : 1.0;
        sum += texture(u_scene, uv + offset).rgb * w;
        count += w;
    }
    return sum / count;
}

void main() {
    vec2 uv = v_ndc * 0.5 + 0.5;
    vec2 texel = 1.0 / vec2(textureSize(u_scene, 0));
    vec3 c = u_post0.x > 0.5 ? antiAliased(uv, texel) : texture(u_scene, uv).rgb;
    if (u_post1.w > 0.5) c = depthOfField(uv, texel, c);
    vec2 fromCentre = uv - 0.5;
    if (u_post0.z > 0.0) {
        // Colours part towards the edges: the slow-motion look.
        vec2 shift = fromCentre * (u_post0.z * 0.02);
        c.r = texture(u_scene, uv + shift).r;
        c.b = texture(u_scene, uv - shift).b;
    }
    c += texture(u_bloom, uv).rgb * u_post0.y;
    vec3 display = tonemap(c * u_post1.x);
    // Grading on the display picture: contrast about the middle, saturation, filter.
    display = (display - 0.5) * (1.0 + u_post1.y) + 0.5;
    float grey = dot(display, vec3(0.299, 0.587, 0.114));
    display = mix(vec3(grey), display, 1.0 + u_post1.z) * u_post2.rgb;
    float r2 = dot(fromCentre, fromCentre) * 2.0;
    display *= 1.0 - u_post0.w * smoothstep(0.15, 1.0, r2);
    o_color = vec4(clamp(display, 0.0, 1.0), 1.0);
}
