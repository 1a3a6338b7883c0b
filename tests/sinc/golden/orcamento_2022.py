# The expected files of tests/sinc/golden/orcamento_2022_*: the values below are typed from the
# 2022 element tables for the rows of tests/sinc/fixtures/sinc2022_orcamento.sql; this script only
# frames them (declaration, indentation, CR LF) so that each file is written the same way by hand.
# Run: python3 tests/sinc/golden/orcamento_2022.py tests/sinc/golden
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sinc_golden import write

G = sys.argv[1]
def F(b, name): return os.path.join(G, 'orcamento_2022_b%d_g%d' % (b, 1 if b == 1 else 2), '2022_0%d_06346178000175_%s' % (b, name))

plan = [
 [('tipo_lei','PPA'),('numero_lei','001021'),('ano_lei','2021'),('vigencia_inicio','2021'),('vigencia_fim','2024'),('tipo_redacao','O'),('data_publicacao_lei','2021-07-01'),('veiculo_publicacao_lei','DIARIO OFICIAL DO MUNICIPIO'),('valor','7200.00')],
 [('tipo_lei','LDO'),('numero_lei','001102'),('ano_lei','2021'),('vigencia_inicio','2022'),('vigencia_fim','2022'),('tipo_redacao','O'),('data_publicacao_lei','2021-08-20'),('veiculo_publicacao_lei','DIARIO OFICIAL DO MUNICIPIO'),('valor','1100.00')],
 [('tipo_lei','LOA'),('numero_lei','001110'),('ano_lei','2021'),('vigencia_inicio','2022'),('vigencia_fim','2022'),('tipo_redacao','O'),('data_publicacao_lei','2021-12-22'),('veiculo_publicacao_lei','DIARIO OFICIAL DO MUNICIPIO'),('valor','162345.50')],
]
for b in (1, 3): write(F(b,'planejamento.xml'), 'planejamentos', 'planejamento', plan)

p1 = [('cnpj_ug','06346178000175'),('numero_lei','001021'),('ano_lei','2021'),('cod_programa','0010'),('titulo_programa','GESTAO ADMINISTRATIVA'),('descricao','MANTER A ADMINISTRACAO'),('tipo_objetivo','16')]
p2 = [('cnpj_ug','14402987000185'),('numero_lei','001021'),('ano_lei','2021'),('cod_programa','0020'),('titulo_programa','ATENCAO A SAUDE'),('descricao','AMPLIAR O ATENDIMENTO'),('tipo_objetivo','18')]
write(F(1,'programas.xml'), 'programas', 'programa', [p1, p2])
write(F(3,'programas.xml'), 'programas', 'programa', [p2])

a1 = [('cnpj_ug','06346178000175'),('numero_lei','001021'),('ano_lei','2021'),('cod_acao','2001'),('titulo_acao','MANUTENCAO DO GABINETE'),('tipo','2'),('produto','GABINETE MANTIDO'),('unidade_medida','UNIDADE')]
a2 = [('cnpj_ug','14402987000185'),('numero_lei','001021'),('ano_lei','2021'),('cod_acao','2002'),('titulo_acao','ATENDIMENTO BASICO'),('tipo','0'),('produto','NAO INFORMADO'),('unidade_medida','PESSOA ATENDIDA')]
write(F(1,'acao.xml'), 'acoes', 'acao', [a1, a2])
write(F(3,'acao.xml'), 'acoes', 'acao', [a2])

write(F(1,'receita_prevista.xml'), 'receitas_prevista', 'receita_prevista', [
 [('cnpj_ug','06346178000175'),('cod_receita_orcamentaria','11125001'),('fonte_recurso','0001'),('tipo_receita','1'),('valor','150000.00')],
 [('cnpj_ug','06346178000175'),('cod_receita_orcamentaria','11125001'),('fonte_recurso','0001'),('tipo_receita','2'),('valor','-20000.00')],
 [('cnpj_ug','14402987000185'),('cod_receita_orcamentaria','17189911'),('fonte_recurso','1002'),('tipo_receita','1'),('valor','250000.00')],
])

u = lambda c, n, s: [('cod_uo',c),('numero_lei','001110'),('ano_lei','2021'),('nome',n),('sigla',s)]
write(F(1,'unidades_orcamentarias.xml'), 'unidades_orcamentarias', 'unidade_orcamentaria', [u('0101','CAMARA MUNICIPAL','010101'), u('0201','GABINETE DO PREFEITO','020101'), u('0206','FUNDO MUNICIPAL DE SAUDE','020601')])
write(F(3,'unidades_orcamentarias.xml'), 'unidades_orcamentarias', 'unidade_orcamentaria', [u('0101','CAMARA MUNICIPAL','010101')])

d = lambda cnpj, uo, f, sf, pg, ac, nat, fo, v: [('cnpj_ug',cnpj),('cod_uo',uo),('cod_funcao',f),('cod_subfuncao',sf),('cod_programa',pg),('cod_acao',ac),('cod_natureza_despesa',nat),('fonte_recurso',fo),('valor',v)]
d3 = d('11825436000136','0101','01','031','0010','2001','319011','0001','80000.00')
d4 = d('14402987000185','0206','10','301','0020','2002','339030','1002','20000.00')
write(F(1,'dotacao.xml'), 'dotacoes', 'dotacao', [d('06346178000175','0201','04','122','0010','2001','339030','0001','12345.50'), d('06346178000175','0201','04','122','0010','2001','339039','0001','50000.00'), d3, d4])
write(F(3,'dotacao.xml'), 'dotacoes', 'dotacao', [d3, d4])

ug = lambda cnpj, uo, end, cep, t1, t2, em: [('cnpj_ug',cnpj),('cod_uo',uo),('numero_lei','001110'),('ano_lei','2021'),('endereco',end),('cep',cep),('telefone_1',t1),('telefone_2',t2),('telefone_3',''),('email',em)]
ug3 = ug('14402987000185','0206','AVENIDA DA SAÚDE, 10','65999020','99 35550300','','saude@vilanova.example')
write(F(1,'unidades_gestoras.xml'), 'unidades_gestoras', 'unidade_gestora', [ug('06346178000175','0201','PRAÇA DA MATRIZ, 100','65999000','99 35550100','','gabinete@vilanova.example'), ug3])
write(F(3,'unidades_gestoras.xml'), 'unidades_gestoras', 'unidade_gestora', [ug('11825436000136','0101','NÃO INFORMADO','00000000','99 35550200','99 35550201','NÃO INFORMADO'), ug3])

o = lambda uo, cpf, nome, end, em, cel, di, df: [('cod_uo',uo),('cpf_ordenador',cpf),('nome_ordenador',nome),('endereco',end),('email',em),('celular',cel),('data_inicio',di),('data_fim',df)]
write(F(1,'ordenadores_despesas.xml'), 'ordenadores_despesas', 'ordenador_despesa', [
 o('0201','11144477735','MARIA DAS GRAÇAS FICTÍCIA','PRAÇA DA MATRIZ, 100 CENTRO VILA NOVA MA 65999-000','gabinete@vilanova.example','99999990100','2022-01-01','2022-12-31'),
 o('0206','44477700083','LUCIA SAÚDE PEREIRA','AVENIDA DA SAÚDE, 10 SÃO JOSÉ VILA NOVA MA 65999-020','saude@vilanova.example','99988880300','2022-01-01','2022-12-31')])
write(F(3,'ordenadores_despesas.xml'), 'ordenadores_despesas', 'ordenador_despesa', [
 o('0101','33366699957','JOSÉ LEGISLADOR ARAÚJO','RUA DO COMÉRCIO, 45 CENTRO VILA NOVA MA 65999-010','camara@vilanova.example','9935550200','2021-01-01','2022-12-31'),
 o('0206','55588811100','CARLOS INTERINO','RUA NOVA, 7 CENTRO VILA NOVA MA 65999-030','interino@vilanova.example','99900000000','2022-05-15','2022-12-31')])

m = lambda cnpj, uo, f, sf, pg, ac, ta, na, da, tipo, nat, fo, v: [('cnpj_ug',cnpj),('cod_uo',uo),('cod_funcao',f),('cod_subfuncao',sf),('cod_programa',pg),('cod_acao',ac),('tipo_ato',ta),('numero_ato',na),('data_ato',da),('tipo_alteracao',tipo),('cod_natureza_despesa',nat),('fonte_recurso',fo),('valor',v)]
write(F(1,'atualizacao_orcamentaria.xml'), 'atualizacoes_orcamentarias', 'atualizacao_orcamentaria', [
 m('06346178000175','0201','04','122','0010','2001','2','015/2022','2022-02-10','04','339039','0001','1500.00'),
 m('06346178000175','0201','04','122','0010','2001','2','015/2022','2022-02-10','11','339039','0001','500.00'),
 m('14402987000185','0206','10','301','0020','2002','2','015/2022','2022-02-10','09','339030','1002','2000.00')])
write(F(3,'atualizacao_orcamentaria.xml'), 'atualizacoes_orcamentarias', 'atualizacao_orcamentaria', [
 m('11825436000136','0101','01','031','0010','2001','3','003/2022','2022-05-20','01','319011','0001','3000.00'),
 m('11825436000136','0101','01','031','0010','2001','3','003/2022','2022-05-20','15','319011','0001','250.00'),
 m('14402987000185','0206','10','301','0020','2002','3','003/2022','2022-05-20','01','339030','1002','700.00')])
