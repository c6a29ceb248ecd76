// The atlas texel (white with coverage for glyphs and shapes) times the vertex colour.
in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_atlas;

out vec4 o_color;

void main() {
    o_color = texture(u_atlas, v_uv) * v_color;
}
