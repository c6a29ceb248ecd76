layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec2 a_uv;

uniform mat4 u_lightViewProj;

void main() {
    vec3 worldPos, worldNormal;
    instanceVertex(a_position, a_normal, a_uv.y, worldPos, worldNormal);
    gl_Position = u_lightViewProj * vec4(worldPos, 1.0);
}
