# The terrain of ProceduralTerrain (game/art), heights as its collider gives them,
# so the level plans can stand props on the ground.
import math
PERM=[151,160,137,91,90,15,131,13,201,95,96,53,194,233,7,225,140,36,103,30,69,142,8,99,37,240,21,10,23,190,6,148,247,120,234,75,0,26,197,62,94,252,219,203,117,35,11,32,57,177,33,88,237,149,56,87,174,20,125,136,171,168,68,175,74,165,71,134,139,48,27,166,77,146,158,231,83,111,229,122,60,211,133,230,220,105,92,41,55,46,245,40,244,102,143,54,65,25,63,161,1,216,80,73,209,76,132,187,208,89,18,169,200,196,135,130,116,188,159,86,164,100,109,198,173,186,3,64,52,217,226,250,124,123,5,202,38,147,118,126,255,82,85,212,207,206,59,227,47,16,58,17,182,189,28,42,223,183,170,213,119,248,152,2,44,154,163,70,221,153,101,155,167,43,172,9,129,22,39,253,19,98,108,110,79,113,224,232,178,185,112,104,218,246,97,228,251,34,242,193,238,210,144,12,191,179,162,241,81,51,145,235,249,14,239,107,49,192,214,31,181,199,106,157,184,84,204,176,115,121,50,45,127,4,150,254,138,236,205,93,222,114,67,29,24,72,243,141,128,195,78,66,215,61,156,180]
def perm(i): return PERM[i & 255]
def fade(t): return t*t*t*(t*(t*6-15)+10)
def grad(h,x,y):
    h&=7
    return [x+y,-x+y,x-y,-x-y,x,-x,y,-y][h]
def perlin(x,y):
    fx=math.floor(x); fy=math.floor(y); xi=int(fx); yi=int(fy); x-=fx; y-=fy
    u=fade(x); v=fade(y)
    aa=perm(perm(xi)+yi); ab=perm(perm(xi)+yi+1); ba=perm(perm(xi+1)+yi); bb=perm(perm(xi+1)+yi+1)
    x1=grad(aa,x,y)+(grad(ba,x-1,y)-grad(aa,x,y))*u
    x2=grad(ab,x,y-1)+(grad(bb,x-1,y-1)-grad(ab,x,y-1))*u
    n=x1+(x2-x1)*v; r=(n+1)*0.5
    return min(max(r,0),1)
def clamp01(t): return min(max(t,0.0),1.0)
def smooth(a,b,t):
    t=clamp01(t); t=-2*t*t*t+3*t*t; return b*t+a*(1-t)
def lerp(a,b,t): return a+(b-a)*clamp01(t)

class Terrain:
    def __init__(self, size=(100,100), resolution=51, relief=2.0, noiseScale=0.045, clearingRadius=10, shoreWidth=6,
                 seaDepth=3, landSouth=True, seed=7, features=(), origin=None):
        self.size=size; self.res=resolution; self.relief=relief; self.ns=noiseScale; self.cr=clearingRadius
        self.sw=shoreWidth; self.sd=seaDepth; self.ls=landSouth; self.seed=seed; self.features=list(features)
        self.origin = origin if origin else (-size[0]/2, 0, -size[1]/2)
        n=resolution; step=1/(n-1)
        self.h=[[self.HeightAt(xi*step*size[0], zi*step*size[1]) for xi in range(n)] for zi in range(n)]
    def feature(self,f,p,h):
        r=max(f.get('radius',5),1e-3); band=max(f.get('ramp',2),1e-3); k=f.get('kind',0)
        a=f.get('a',[0,0]); b=f.get('b',[0,0]); height=f.get('height',1); hb=f.get('heightB',1)
        if k==0: return h+height*smooth(0,1,1-math.dist(p,a)/r)
        if k==1: return lerp(h,height,smooth(0,1,(r+band-math.dist(p,a))/band))
        ab=(b[0]-a[0],b[1]-a[1]); l2=ab[0]**2+ab[1]**2
        t=clamp01(((p[0]-a[0])*ab[0]+(p[1]-a[1])*ab[1])/l2) if l2>0 else 0
        level=lerp(height,hb,t); q=(a[0]+ab[0]*t,a[1]+ab[1]*t); d=math.dist(p,q)
        return lerp(h,level,smooth(0,1,(r+band-d)/band))
    def HeightAt(self,x,z):
        ox=self.seed*17.31; oz=self.seed*5.77
        n=perlin(x*self.ns+ox,z*self.ns+oz)-0.5
        n+=0.5*(perlin(x*self.ns*2.3+oz,z*self.ns*2.3+ox)-0.5)
        h=n*2*self.relief
        c=(self.size[0]*0.5,self.size[1]*0.5)
        fc=math.dist((x,z),c)
        h*=smooth(0,1,(fc-self.cr)/self.cr)
        for f in self.features: h=self.feature(f,(x-c[0],z-c[1]),h)
        edge=min(x,self.size[0]-x,self.size[1]-z)
        if not self.ls: edge=min(edge,z)
        shore=clamp01(edge/self.sw)
        return lerp(-self.sd,h,smooth(0,1,shore))
    def ground(self,wx,wz):
        x=wx-self.origin[0]; z=wz-self.origin[2]; n=self.res
        fx=clamp01(x/self.size[0])*(n-1); fz=clamp01(z/self.size[1])*(n-1)
        ix=min(int(fx),n-2); iz=min(int(fz),n-2); u=fx-ix; w=fz-iz
        h=lambda dx,dz: self.h[iz+dz][ix+dx]
        if u+w<=1: v=h(0,0)+u*(h(1,0)-h(0,0))+w*(h(0,1)-h(0,0))
        else: v=h(1,1)+(1-u)*(h(0,1)-h(1,1))+(1-w)*(h(1,0)-h(1,1))
        return v+self.origin[1]
    def fields(self):
        d={"size":list(self.size),"resolution":self.res,"relief":self.relief,"noiseScale":self.ns,
           "clearingRadius":self.cr,"shoreWidth":self.sw,"seaDepth":self.sd,"landSouth":self.ls,"seed":self.seed}
        if self.features: d["features"]=self.features
        return d
