// Bloom's passes at a quarter of the picture: the bright part of the scene
// (mode 0), then a blur along one axis (modes 1 and 2).
in vec2 v_ndc;
out vec4 o_color;

uniform sampler2D u_source;
uniform int u_mode;
uniform float u_threshold;

void main() {
    vec2 uv = v_ndc * 0.5 + 0.5;
    vec2 texel = 1.0 / vec2(textureSize(u_source, 0));
    if (u_mode == 0) {
        // Four taps of the full picture per quarter pixel, softly over the threshold.
        vec3 c = texture(u_source, uv + texel * vec2(-1.0, -1.0)).rgb + texture(u_source, uv + texel * vec2(1.0, -1.0)).rgb +
                 texture(u_source, uv + texel * vec2(-1.0, 1.0)).rgb + texture(u_source, uv + texel * vec2(1.0, 1.0)).rgb;
        c *= 0.25;
        float m = max(max(c.r, c.g), c.b);
        float knee = max(u_threshold * 0.5, 1e-4);
        float soft = clamp(m - u_threshold + knee, 0.0, 2.0 * knee);
        float keep = max(soft * soft / (4.0 * knee), m - u_threshold) / max(m, 1e-4);
        o_color = vec4(c * keep, 1.0);
        return;
    }
    vec2 step = u_mode == 1 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    const float w0 = 0.227027, w1 = 0.316216, w2 = 0.070270;
    vec3 sum = texture(u_source, uv).rgb * w0;
    sum += (texture(u_source, uv + step * 1.384615).rgb + texture(u_source, uv - step * 1.384615).rgb) * w1;
    sum += (texture(u_source, uv + step * 3.230769).rgb + texture(u_source, uv - step * 3.230769).rgb) * w2;
    o_color = vec4(sum, 1.0);
}
