# Shared pieces of the level plans: Level 0 is the base every scene starts from.
import json, math, copy, random, sys, os
sys.path.insert(0,os.path.dirname(os.path.abspath(__file__)))
from terrain import Terrain
# The repository: scenes are read and written under content/scenes.
ROOT=os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BASE=json.load(open(os.path.join(ROOT,'content','scenes','Level0.json')))
BY={o['name']:o for o in BASE['objects']}
def child(o,name):
    for c in o.get('children',[]):
        if c['name']==name: return c
R=lambda v: round(v,3)

class Level:
    def __init__(self, terrain, levelID, key):
        self.t=terrain; self.levelID=levelID; self.key=key
        self.props=[]; self.decor=[]; self.fires=[]; self.spawns=[]; self.markers=[]; self.pickups=[]
        self.extra=[]; self.walk=[]  # walkable boxes (x,z,halfx,halfz,yaw,top) for stacking
        self.festive=[]; self.starts=[]; self.santa=(0,0,-5)
    def ground(self,x,z):
        g=self.t.ground(x,z)
        for (cx,cz,hx,hz,yaw,top) in self.walk:
            a=math.radians(yaw); dx=x-cx; dz=z-cz
            lx=dx*math.cos(a)-dz*math.sin(a); lz=dx*math.sin(a)+dz*math.cos(a)
            if abs(lx)<=hx and abs(lz)<=hz: g=max(g,top)
        return g
    def P(self,x,z,lift=0.0): return [R(x),R(self.ground(x,z)+lift),R(z)]
    # Props
    def box_prop(self,name,model,x,z,size,yaw=0,variant=None,tag=None,layer=None,y=None,cast=True,collider=True,parent='props'):
        o={"name":name,"position":[R(x),R(self.ground(x,z) if y is None else y),R(z)],"rotation":[0,R(yaw),0],"components":[]}
        if collider:
            o["components"].append({"type":"BoxCollider","fields":{"size":list(size),"center":[0,R(size[1]/2),0]}})
        f={"model":model,"size":list(size)}
        if variant is not None: f["variant"]=variant
        if not cast: f["castShadows"]=False
        o["components"].append({"type":"ProceduralModel","fields":f})
        if tag: o["tag"]=tag
        if layer is not None: o["layer"]=layer
        (self.props if parent=='props' else self.decor).append(o)
        return o
    def house(self,name,x,z,yaw,size=(7,5,6),variant=0):
        return self.box_prop(name,"House",x,z,size,yaw,variant)
    def porch(self,name,x,z,yaw,size=(4,0.3,2.5)):
        o=self.box_prop(name,"Porch",x,z,size,yaw,tag="Wood",layer=8)
        self.walk.append((x,z,size[0]/2,size[2]/2,yaw,o["position"][1]+size[1]))
        return o
    def ice(self,name,x,z,size=(5,0.05,4),yaw=0):
        o=self.box_prop(name,"IcePatch",x,z,size,yaw,tag="Ice",layer=8,cast=False)
        self.walk.append((x,z,size[0]/2,size[2]/2,yaw,o["position"][1]+size[1]))
        return o
    def rock(self,name,x,z,size=(3,2,2.5),yaw=0,variant=0):
        return self.box_prop(name,"Rock",x,z,size,yaw,variant)
    def fence(self,name,x,z,length=10,yaw=0):
        return self.box_prop(name,"Fence",x,z,(length,1,0.3),yaw)
    def pine(self,name,x,z,h=4.5,solid=False,yaw=0):
        o={"name":name,"position":self.P(x,z),"rotation":[0,R(yaw),0],"components":[]}
        if solid: o["components"].append({"type":"CapsuleCollider","fields":{"radius":0.45,"height":3,"center":[0,1.5,0]}})
        o["components"].append({"type":"ProceduralModel","fields":{"model":"Pine","size":[0,h,0]}})
        self.decor.append(o); return o
    def lantern(self,name,x,z,yaw=0):
        o=copy.deepcopy(child(BY['Decor'],'LanternHouseA')); o['name']=name
        o['position']=self.P(x,z); o['rotation']=[0,R(yaw),0]
        f=o['components'][2]['fields']
        f['lanternMesh']=f"Decor/{name}"; f['lanternLight']=f"Decor/{name}/Light"; f['lanternFogLight']=f"Decor/{name}/Light"
        self.decor.append(o); return o
    def candles(self,name,x,z):
        o=copy.deepcopy(child(BY['Decor'],'CandlesPorchA')); o['name']=name; o['position']=self.P(x,z)
        f=o['components'][3]['fields']
        f['flameParticles']=[f"Decor/{name}/Flame"]; f['candlesLight']=f"Decor/{name}/Flame"
        f['candlesFogLight']=f"Decor/{name}/Flame"; f['meltingArea']=f"Decor/{name}"
        o['components'][2]['fields']['trigger']=f"Decor/{name}"
        self.decor.append(o); return o
    def fire(self,name,x,z):
        o=copy.deepcopy(child(BY['Fires'],'Fire0')); o['name']=name; o['position']=self.P(x,z,0.5)
        o['components'][1]['fields']['trigger']=f"Fires/{name}"
        self.fires.append(o); return o
    def festive_tree(self,name,x,z,h=1.6):
        # The tree model has one size: scale it down to a porch tree.
        k=R(h/6.7)
        o={"name":name,"position":self.P(x,z),"scale":[k,k,k],"components":[{"type":"MeshRenderer"},{"type":"ProceduralModel","fields":{"model":"Tree"}}]}
        self.festive.append(o); return o
    def spawn(self,x,z):
        yaw=math.degrees(math.atan2(-x,-z))
        self.spawns.append({"name":f"Spawn{len(self.spawns)}","position":self.P(x,z),"rotation":[0,R(yaw),0]})
    def marker(self,name,x,z): self.markers.append({"name":name,"position":self.P(x,z)})
    def pickup(self,x,z): self.pickups.append({"name":f"Pickup{len(self.pickups)}","position":self.P(x,z)})
    def start_view(self,name,cam,santa,tod,focal=32,helplight=None,look=None):
        # The camera looks between Santa and the tree (or at `look`).
        sx,sz=santa; sy=self.ground(sx,sz)
        tx,ty,tz=look if look else ((sx*0.6),(sy+1.6),(sz*0.6))
        cx,cz,ch=cam; cy=self.ground(cx,cz)+ch
        dx,dy,dz=tx-cx,ty-cy,tz-cz
        yaw=math.degrees(math.atan2(dx,dz)); pitch=-math.degrees(math.atan2(dy,math.hypot(dx,dz)))
        syaw=math.degrees(math.atan2(cx-sx,cz-sz))
        fields={"santaPosition":f"StartViews/{name}Santa","focalLength":focal,"dofFocalLengthMultiplier":2}
        objs=[{"name":name,"position":[R(cx),R(cy),R(cz)],"rotation":[R(pitch),R(yaw),0],"components":[{"type":"StartCameraCompositionScript","fields":fields}]},
              {"name":name+"Santa","position":[R(sx),R(sy),R(sz)],"rotation":[0,R(syaw),0]}]
        if helplight:
            fields["helpLight"]=f"StartViews/{name}HelpLight"
            hx,hz=helplight
            objs.append({"name":name+"HelpLight","position":[R(hx),R(self.ground(hx,hz)+1.8),R(hz)],"components":[{"type":"Light","fields":{"type":1,"color":"#BFD4FF","intensity":1.4,"range":6}}]})
        self.starts.append((tod,name,objs))
    def build(self, path, treeFields=None, fog=None, fireflies=None, animals=(), terrainName="Terrain"):
        d=copy.deepcopy(BASE); objs=[]
        for o in d['objects']:
            n=o['name']
            if n=='Terrain':
                o['components'][0]['fields']=self.t.fields()
            elif n=='Tree':
                o['position']=self.P(0,0)
                f=o['components'][1]['fields']
                f['levelID']=self.levelID; f['levelNameLocaleKey']=self.key
                f['snowmanSpawns']=[f"Spawns/{s['name']}" for s in self.spawns]
                f['snowmanCoordinationDirections']=[f"Markers/{m['name']}" for m in self.markers]
                f['pickupSpawns']=[f"PickupSpawns/{p['name']}" for p in self.pickups]
                f['startCameras']=[{"timeOfDay":tod,"composition":f"StartViews/{name}"} for tod,name,_ in sorted(self.starts)]
                if treeFields: f.update(treeFields)
            elif n=='Spawns': o['children']=self.spawns
            elif n=='Markers': o['children']=self.markers
            elif n=='PickupSpawns': o['children']=self.pickups
            elif n=='Santa': o['position']=self.P(self.santa[0],self.santa[2])
            elif n=='Props': o['children']=self.props
            elif n=='Fires': o['children']=self.fires
            elif n=='StartViews':
                o['children']=[x for _,_,group in sorted(self.starts) for x in group]
            elif n=='Decor':
                kids=list(self.decor)
                if fireflies:
                    ff=copy.deepcopy(child(BY['Decor'],'Fireflies')); x,z,lift=fireflies; ff['position']=self.P(x,z,lift); kids.append(ff)
                if self.festive:
                    kids.append({"name":"FestiveTrees","components":[{"type":"XMASEmissionMultiMeshScript","fields":{"xmasMeshes":[f"Decor/FestiveTrees/{t['name']}" for t in self.festive]}}],"children":self.festive})
                sp=copy.deepcopy(child(BY['Decor'],'SkyProbe')); sp['position'][1]=R(self.ground(0,0)+6); kids.append(sp)
                o['children']=kids
            elif n=='HollowFog':
                if fog is None: continue
                x,z,scale,density=fog
                o['position']=self.P(x,z,0.5); o['scale']=scale; o['components'][1]['fields']['density']=density
            elif n=='Main Camera':
                o['position'][1]=R(o['position'][1]+self.ground(0,-5))
            objs.append(o)
        objs.extend(animals)
        objs.extend(self.extra)
        d['objects']=objs
        open(path,'w').write(json.dumps(d,indent=2)+"\n")
        return d
