in vec2 v_corner;
in vec4 v_color;
in float v_fog;
in vec4 v_fogVolumes;

out vec4 o_color;

void main() {
    float r = length(v_corner);
    float alpha = v_color.a * smoothstep(1.0, 0.35, r);
    if (alpha < 0.004) discard;
    o_color = vec4(encodeColor(applyFog(v_color.rgb, v_fog, v_fogVolumes)), alpha);
}
